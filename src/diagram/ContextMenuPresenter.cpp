/*
 * Builds the diagram's context menu and turns its requests into calls on the diagram's controller,
 * such as showing objects in the file manager or starting a drill animation. No pointer or
 * selection state is kept here: the pointed sector and the pointer's location are asked from the
 * controller at each call.
 */
#include "diagram/ContextMenuPresenter.h"

#include "diagram/DiagramContextMenuController.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/PurgeableSpaceCleaner.h"

void ContextMenuPresenter::setUpContextMenu(std::shared_ptr<PurgeableSpaceCleaner> cleaner) {
  menuController_ = std::make_shared<DiagramContextMenuController>(std::move(cleaner));
  // weak_from_this is empty until a shared_ptr owns the controller, so the menu cannot be set up
  // from the controller's constructor.
  menuController_->setListener(diagram_.weak_from_this());
  menuController_->setDiagramController(diagram_.weak_from_this());
  if (auto controller = diagram_.treeController()) {
    menuController_->setCollection(controller->collectionActions());
    menuController_->setFavoritesController(controller->favoritesController());
  }
}

DiagramObject ContextMenuPresenter::currentPointedItem() const {
  const DiagramObject& pointed = diagram_.contextMenuContollerGetCurrentPointedSector()->m_pItem();
  return pointed.isMarker() ? DiagramObject() : pointed;
}

void ContextMenuPresenter::menuDidClose() {
  if (const std::optional<QPointF> pointer = diagram_.pointerLocationInView()) {
    diagram_.operateMouseMoveFromRadialView(*pointer);
  }
}

void ContextMenuPresenter::showInFinder(const std::vector<DiagramObject>& objects) {
  diagram_.openFileItemsInFinder(objects);
}

void ContextMenuPresenter::showInformationFor(const std::vector<DiagramObject>& objects) {
  diagram_.openItemInfoInFinder(objects);
}

void ContextMenuPresenter::showQuickLookFor(const DiagramObject& object) { diagram_.openQuickLookInFinder({object}); }

void ContextMenuPresenter::moveUpTo(FolderSystemItem* folder) { diagram_.startDrillOutAnimation(folder); }

void ContextMenuPresenter::goTo(const SectorItem& sector) {
  auto* folder = dynamic_cast<FolderSystemItem*>(sector.m_pItem().item());
  // The cast gives null for a missing item and for one that is not a folder; the request is then
  // dropped without an animation.
  if (folder) diagram_.startDrillInAnimation(folder, sector.m_nSubLevel(), sector.m_dSkAngle());
}
