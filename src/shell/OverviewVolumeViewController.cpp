#include "shell/OverviewVolumeViewController.h"

#include "scan/TopLevelItem.h"

OverviewVolumeViewController::OverviewVolumeViewController(QWidget* parent) : QWidget(parent) {}

OverviewVolumeViewController::~OverviewVolumeViewController() = default;

void OverviewVolumeViewController::updateInfo(const std::shared_ptr<TopLevelItem>&) {}
