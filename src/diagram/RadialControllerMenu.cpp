#include "diagram/RadialController.h"

#include "diagram/DiagramContextMenuController.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderSystemItem.h"

// What the diagram's context menu asks the diagram to do.

void RadialController::showInFinder(const std::vector<DiagramObject>& objects) { openFileItemsInFinder(objects); }

void RadialController::showInformationFor(const std::vector<DiagramObject>& objects) {
  openItemInfoInFinder(objects);
}

void RadialController::showQuickLookFor(const DiagramObject& object) { openQuickLookInFinder({object}); }

void RadialController::moveUpTo(FolderSystemItem* folder) { startDrillOutAnimation(folder); }

void RadialController::goTo(const SectorItem& sector) {
  auto* folder = dynamic_cast<FolderSystemItem*>(sector.m_pItem().item());
  if (folder) startDrillInAnimation(folder, sector.m_nSubLevel(), sector.m_dSkAngle());
}

// The menu is made with the cleaner set up just before (none until the
// cleaner exists); its partners are this controller, the Selected list and
// the main window's favourites. The view shows it on a right click.
void RadialController::setUpContextMenu() {
  menuController_ = std::make_shared<DiagramContextMenuController>(purgeableSC_);
  menuController_->setListener(weak_from_this());
  menuController_->setDiagramController(weak_from_this());
  if (auto controller = treeController()) {
    menuController_->setCollection(controller->collectionActions());
    menuController_->setFavoritesController(controller->favoritesController());
  }
}
