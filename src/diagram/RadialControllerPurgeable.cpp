#include "diagram/RadialController.h"

// The diagram's purgeable-space cleaner: made at wake, told of every root.

void RadialController::setUpPurgeableSpaceCleaner() {}

void RadialController::givePurgeableSpaceCleanerItsWindow() {}

void RadialController::startObservingPurgeableSpaceOf(VolumeFolderProtocol* root) { (void)root; }
