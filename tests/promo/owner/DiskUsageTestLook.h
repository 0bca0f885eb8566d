#pragma once

#include "promo/DiskUsageSectionVC.h"

// The disk-usage panel in the application's look, as its owner would style
// it: the design's colours and text styles, and small pictures drawn here.
namespace DiskUsageTestLook {

// Fills the process-wide category colours, which have no defaults.
void fillCategoryColors();
// The panel's whole look; the panel takes the spinner over.
DiskUsageSectionVC::UIConfigurator configurator(ZVCustomSpinner* spinner);

}  // namespace DiskUsageTestLook
