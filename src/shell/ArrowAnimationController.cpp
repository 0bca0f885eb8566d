#include "shell/ArrowAnimationController.h"

ArrowAnimationController::ArrowAnimationController(QWidget* parent) : QWidget(parent) {}

ArrowAnimationController::~ArrowAnimationController() = default;

void ArrowAnimationController::setAnimated(bool animated) { animated_ = animated; }

void ArrowAnimationController::setDescription(const QString&) {}
