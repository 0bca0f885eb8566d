#include "diagram/RadialController.h"

// What the diagram's context menu asks the diagram to do.

void RadialController::showInFinder(const std::vector<DiagramObject>& objects) { (void)objects; }

void RadialController::showInformationFor(const std::vector<DiagramObject>& objects) { (void)objects; }

void RadialController::showQuickLookFor(const DiagramObject& object) { (void)object; }

void RadialController::moveUpTo(FolderSystemItem* folder) { (void)folder; }

void RadialController::goTo(const SectorItem& sector) { (void)sector; }

void RadialController::setUpContextMenu() {}
