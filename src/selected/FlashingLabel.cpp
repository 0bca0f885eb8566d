#include "selected/FlashingLabel.h"

FlashingLabel::FlashingLabel(QWidget* parent) : QWidget(parent) {}

void FlashingLabel::configureWith(int state) { currentState_ = state; }
