#include "shell/VolumeGeneralInfoView.h"

#include "scan/TopLevelItem.h"

VolumeGeneralInfoView::VolumeGeneralInfoView(QWidget* parent) : QWidget(parent) {}

VolumeGeneralInfoView::~VolumeGeneralInfoView() = default;

void VolumeGeneralInfoView::updateInfo(const std::shared_ptr<TopLevelItem>&) {}
