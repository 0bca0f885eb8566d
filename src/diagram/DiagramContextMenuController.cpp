/*
 * Builds the diagram's right-click menu and carries out what is chosen from it. The menu's
 * aboutToShow signal starts each round: the capture is taken first, then the items are added, then
 * each is validated, and that order matters because validation reads the capture. A triggered item
 * goes through perform() to its action, which looks the capture up again and hands the work to the
 * collection, diagram, favourites or cleaner partner. The scanning state is not part of the
 * capture: it is asked of the listener at each validation.
 */
#include "diagram/DiagramContextMenuController.h"

#include <QAction>
#include <QMenu>
#include <vector>

#include "diagram/CollectionActionsProtocol.h"
#include "diagram/DiagramControllerProtocol.h"
#include "diagram/DigramContextMenuControllerListener.h"
#include "diagram/FavoriteControllerProtocol.h"
#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "diagram/SectorItem.h"
#include "operations/FileSystemItemSelection.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"
#include "scan/PurgeableSpaceCleaner.h"
#include "scan/SpecialSystemItem.h"

namespace {

using Action = DiagramContextMenuController::Action;

// Compares with the tree node of the diagram's current root, which after drilling in can be a
// folder deep inside the tree.
bool isScanRoot(const DiagramRoot& root, const FileSystemItem* item) { return root.isTreeNode(item); }

// A directory that reports isPack() does not count as a folder here, so it can be neither entered
// nor added to the favourites from this menu.
bool isDirectory(const FileSystemItem& item) { return item.isDir() && !item.isPack(); }

// Null fails the test, so callers may pass the pointer of an empty ItemRef without checking it
// first.
bool canPerform(const FileSystemItem* item, CollectionAction action) {
  return item && FileSystemItemSelection::canPerformWithAction(*item, action);
}

bool isSelectable(const FileSystemItem* item) { return item && FileSystemItemSelection::isItemSelectable(*item); }

// While the selected sidebar entry is being scanned only these stay enabled.
bool worksDuringOwnScan(Action action) {
  // The other actions are refused before validateByAction() runs, so they keep the title and
  // visibility they were built with.
  return action == Action::showInFinder || action == Action::getInformation || action == Action::quickLook;
}

}  // namespace

// The menu is the context object of both connections, so they end with it. The lambdas may hold
// `this` because the controller owns the menu and cannot be copied.
DiagramContextMenuController::DiagramContextMenuController(std::shared_ptr<PurgeableSpaceCleaner> cleaner)
    : menu_(std::make_unique<QMenu>()), pergeableSC_(std::move(cleaner)) {
  QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { menuNeedsUpdate(); });
  QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [this] { menuDidClose(); });
}

// Defined here, where QMenu is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
DiagramContextMenuController::~DiagramContextMenuController() = default;

// ---------------------------------------------------------------- Building

void DiagramContextMenuController::menuNeedsUpdate() {
  // Clearing deletes the actions the menu owns, so a pointer obtained from itemFor() must not be
  // kept past the next opening.
  menu_->clear();
  // The old capture is dropped before the listener is asked. With no listener the root stays
  // empty, and validateMenuItem() then disables every item instead of offering choices for the
  // previous target.
  currentPointedItem_ = {};
  rootItem_.reset();
  currentSector_.reset();
  currentSectorObject_ = {};
  if (auto owner = listener()) {
    currentPointedItem_ = WeakDiagramObject(owner->contextMenuContollerGetCurrentPointedItem());
    rootItem_ = owner->contextMenuContollerGetRootDiagramItem();
    if (std::shared_ptr<SectorItem> copy = SectorItem::buildCopyOf(owner->contextMenuContollerGetCurrentPointedSector())) {
      // The object has to be read out of the copy before the next line empties it;
      // goToFolderAction() joins the two again.
      currentSectorObject_ = WeakDiagramObject(copy->m_pItem());
      copy->setM_pItem(DiagramObject());
      currentSector_ = std::move(copy);
    }
  }

  using Texts = FileContextMenuContrtollerLocalizable;
  // The titles for select and favourite are only starting values; validateByAction() replaces them
  // with the opposite wording when the target is already collected or a favourite.
  addItem(Action::freeUpPurgeableSpace, Texts::freeUpPurgeableSpaceMenuItemTitle());
  addItem(Action::selectDeselect, Texts::selectMenuItemTitle());
  menu_->addSeparator();
  addItem(Action::showInFinder, Texts::showInFinderMenuItemTitle());
  addItem(Action::getInformation, Texts::getInformationMenuItemTitle());
  addItem(Action::quickLook, Texts::quickLookMenuItemTitle());
  menu_->addSeparator();
  addItem(Action::addToFavorite, Texts::addToFavoriteMenuItemTitle());
  menu_->addSeparator();
  addItem(Action::quickRemove, Texts::quickRemoveMenuItemTitle());
  addItem(Action::moveToFolder, Texts::moveToFolderMenuItemTitle());
  addItem(Action::copyToFolder, Texts::copyFolderMenuItemTitle());
  menu_->addSeparator();
  addItem(Action::goToFolder, Texts::goToFolderMenuItemTitle());
  addItem(Action::goToParentFolder, Texts::goToParentMenuItemTitle());
  addItem(Action::goToRootFolder, Texts::goToRootMenuItemTitle());

  // An early refusal in validateMenuItem() returns false without touching the item, so the result
  // has to be applied here. For the other paths this sets the same value again.
  for (QAction* item : menu_->actions()) {
    if (!item->isSeparator()) item->setEnabled(validateMenuItem(item));
  }
}

// The action is stored twice: as the item's data, so that actionOf() can read it back during
// validation, and by value in the lambda that runs it.
void DiagramContextMenuController::addItem(Action action, const QString& title) {
  QAction* item = menu_->addAction(title);
  item->setData(static_cast<int>(action));
  item->setShortcut({});
  QObject::connect(item, &QAction::triggered, menu_.get(), [this, action] { perform(action); });
}

// The capture is left in place, since the chosen action still needs it if the menu hides before
// the item triggers. The next opening replaces it.
void DiagramContextMenuController::menuDidClose() {
  if (auto owner = listener()) owner->contextMenuControllerDidClose();
}

// Separators must be skipped: they carry no data, which reads back as 0, the value of
// freeUpPurgeableSpace.
QAction* DiagramContextMenuController::itemFor(Action action) const {
  for (QAction* item : menu_->actions()) {
    if (!item->isSeparator() && actionOf(item) == action) return item;
  }
  return nullptr;
}

DiagramContextMenuController::Action DiagramContextMenuController::actionOf(const QAction* item) {
  return static_cast<Action>(item->data().toInt());
}

// ---------------------------------------------------------------- What the capture means

int DiagramContextMenuController::scanningState() const {
  // The fallback of 1 fails the `state == 0` tests, so remove, move, copy and freeing space are
  // disabled when nobody can tell whether a scan runs.
  auto owner = listener();
  return owner ? owner->contextMenuContollerGetScanningState() : 1;
}

// A pointed object without a tree item falls through to the root here, whereas actedObject() keeps
// it. The two can therefore differ for the same capture.
ItemRef DiagramContextMenuController::actedItem() const {
  const DiagramObject pointed = pointedObject();
  if (pointed.item()) return pointed.itemRef();
  return root().object().itemRef();
}

DiagramObject DiagramContextMenuController::actedObject() const {
  if (DiagramObject pointed = pointedObject()) return pointed;
  return root().object();
}

// Pointing at the root, or at nothing, yields the root if it has a parent. A root at the top of
// its tree yields an empty reference, which canPerform() refuses.
ItemRef DiagramContextMenuController::operationItem(const DiagramRoot& root) const {
  const DiagramObject pointed = pointedObject();
  if (pointed.item() && !isScanRoot(root, pointed.item())) return pointed.itemRef();
  if (root.folder() && root.folder()->getParent()) return root.object().itemRef();
  return {};
}

bool DiagramContextMenuController::isFavoriteFolderCandidate() const {
  const DiagramRoot diagramRoot = root();
  if (!diagramRoot) return false;
  const ItemRef candidate = actedItem();
  const auto* folder = dynamic_cast<const FolderSystemItem*>(candidate.get());
  if (!folder) return false;
  // The root is a candidate only after drilling in; at the top of the tree it has no parent and is
  // refused.
  if (isScanRoot(diagramRoot, folder) && !folder->getParent()) return false;
  return isDirectory(*folder) && !folder->isHidden() && !folder->isTopHiddenFlag() && !folder->isTopTrashFlag() &&
         !folder->isVol();
}

// ---------------------------------------------------------------- Validation

bool DiagramContextMenuController::validateMenuItem(QAction* item) {
  const int state = scanningState();
  const DiagramRoot diagramRoot = root();
  // validateByAction() dereferences the root, so an empty one must be turned away before it is
  // called.
  if (!diagramRoot) return false;
  const Action action = actionOf(item);
  if (state == 2) return worksDuringOwnScan(action);
  validateByAction(item, action, state, diagramRoot);
  return item->isEnabled();
}

void DiagramContextMenuController::validateByAction(QAction* item, Action action, int state,
                                                    const DiagramRoot& diagramRoot) {
  using Texts = FileContextMenuContrtollerLocalizable;
  const DiagramObject pointed = pointedObject();
  FileSystemItem* pointedItem = pointed.item();
  const bool hasParent = diagramRoot->getParent() != nullptr;
  switch (action) {
    case Action::goToRootFolder:
      item->setEnabled(hasParent);
      return;
    case Action::goToFolder: {
      // `shown` also guards the dereference two lines below. A pointed file leaves the item
      // visible but disabled; a pointed root, or nothing, hides it.
      const bool shown = pointedItem && !isScanRoot(diagramRoot, pointedItem);
      item->setVisible(shown);
      item->setEnabled(shown && isDirectory(*pointedItem));
      return;
    }
    case Action::goToParentFolder:
      item->setVisible(!pointed || pointed == diagramRoot.object());
      item->setEnabled(hasParent);
      return;
    case Action::quickRemove:
    case Action::moveToFolder:
    case Action::copyToFolder: {
      const CollectionAction operation = action == Action::quickRemove    ? CollectionAction::remove
                                         : action == Action::moveToFolder ? CollectionAction::move
                                                                          : CollectionAction::copy;
      // The check uses operationItem() while the action later runs on actedItem(). They part at a
      // root without a parent, where the check gets nothing and the item stays disabled.
      item->setEnabled(state == 0 && canPerform(operationItem(diagramRoot).get(), operation));
      return;
    }
    case Action::selectDeselect: {
      const ItemRef target = actedItem();
      item->setVisible(!(pointedItem && pointedItem->isPurgeable()));
      // A target without a parent, such as the top of the tree, cannot be selected even if it
      // passes isSelectable().
      item->setEnabled(target && target->getParent() && isSelectable(target.get()));
      const bool collected = target && (target->isCollected() || target->isTopCollected());
      item->setText(collected ? Texts::deselectMenuItemTitle() : Texts::selectMenuItemTitle());
      return;
    }
    case Action::freeUpPurgeableSpace: {
      const bool purgeable = pointedItem && pointedItem->isPurgeable();
      item->setVisible(purgeable);
      // Visibility depends on the pointed item alone, so during a scan of another path (state 1)
      // the entry is still shown, but disabled.
      item->setEnabled(purgeable && state == 0);
      return;
    }
    case Action::addToFavorite: {
      auto owner = favoritesController();
      const bool candidate = owner && isFavoriteFolderCandidate();
      item->setEnabled(candidate);
      const auto* folder = dynamic_cast<const FolderSystemItem*>(actedItem().get());
      // The title follows the folder's present membership even when the item ends up disabled.
      const bool favourite = owner && folder && owner->isFolderItemFavorite(*folder);
      item->setText(favourite ? Texts::removeFromFavoriteMenuItemTitle() : Texts::addToFavoriteMenuItemTitle());
      return;
    }
    case Action::showInFinder:
    case Action::getInformation:
    case Action::quickLook:
      item->setEnabled(true);
      return;
  }
}

// ---------------------------------------------------------------- Actions

void DiagramContextMenuController::perform(Action action) {
  switch (action) {
    case Action::freeUpPurgeableSpace:
      return freeUpPurgeableSpace();
    case Action::selectDeselect:
      return selectDeselectAction();
    case Action::showInFinder:
      return showInFinderAction();
    case Action::getInformation:
      return getInformationAction();
    case Action::quickLook:
      return quickLookAction();
    case Action::addToFavorite:
      return addToFavoriteAction();
    case Action::quickRemove:
      return quickRemoveAction();
    case Action::moveToFolder:
      return moveToFolderAction();
    case Action::copyToFolder:
      return copyToFolderAction();
    case Action::goToFolder:
      return goToFolderAction();
    case Action::goToParentFolder:
      return goToParentFolderAction();
    case Action::goToRootFolder:
      return goToRootFolderAction();
  }
}

void DiagramContextMenuController::freeUpPurgeableSpace() {
  const ItemRef item = actedItem();
  // When the acted item is the root folder the cast gives null, and nothing is freed.
  auto* entry = dynamic_cast<SpecialSystemItem*>(item.get());
  if (entry && entry->isPurgeable() && pergeableSC_) pergeableSC_->freeUpPurgeableSpace(entry);
}

void DiagramContextMenuController::selectDeselectAction() {
  const ItemRef item = actedItem();
  auto list = collection();
  // isSelectable() also rejects a null item, which makes the dereference below valid.
  if (!list || !isSelectable(item.get())) return;
  if (item->isCollected()) {
    list->removeFromCollection({item.get()});
  } else {
    list->addToCollection({item.get()});
  }
}

void DiagramContextMenuController::showInFinderAction() {
  const DiagramObject object = actedObject();
  if (auto diagram = diagramController(); diagram && object) diagram->showInFinder({object});
}

void DiagramContextMenuController::getInformationAction() {
  const DiagramObject object = actedObject();
  if (auto diagram = diagramController(); diagram && object) diagram->showInformationFor({object});
}

void DiagramContextMenuController::quickLookAction() {
  const DiagramObject object = actedObject();
  if (auto diagram = diagramController(); diagram && object) diagram->showQuickLookFor(object);
}

void DiagramContextMenuController::addToFavoriteAction() {
  const ItemRef item = actedItem();
  const auto* folder = dynamic_cast<const FolderSystemItem*>(item.get());
  auto owner = favoritesController();
  if (!folder || !owner) return;
  // Membership is asked again at the click, so the outcome depends on the state now and not on the
  // title shown.
  if (owner->isFolderItemFavorite(*folder)) {
    owner->removeFolderFromFavorites(*folder);
  } else {
    owner->addFolderToFavorites(*folder);
  }
}

void DiagramContextMenuController::quickRemoveAction() {
  const ItemRef item = actedItem();
  if (auto list = collection(); list && isSelectable(item.get())) list->perfromRemoveWithItems({item.get()});
}

void DiagramContextMenuController::moveToFolderAction() {
  const ItemRef item = actedItem();
  if (auto list = collection(); list && isSelectable(item.get())) list->performMoveToFolderWithItems({item.get()});
}

void DiagramContextMenuController::copyToFolderAction() {
  const ItemRef item = actedItem();
  // The guard is the copy rule itself, where remove and move test isSelectable().
  if (auto list = collection(); list && canPerform(item.get(), CollectionAction::copy)) {
    list->performCopyToFolderWithItems({item.get()});
  }
}

void DiagramContextMenuController::goToFolderAction() {
  auto diagram = diagramController();
  if (!currentSector_ || !diagram) return;
  const DiagramObject object = currentSectorObject_.lock();
  if (!object) return;
  // The object is put into a local copy, so the stored sector stays without one and the strong
  // hold ends with this call.
  SectorItem sector = *currentSector_;
  sector.setM_pItem(object);
  diagram->goTo(sector);
}

void DiagramContextMenuController::goToParentFolderAction() {
  if (const DiagramRoot diagramRoot = root()) moveUpTo(diagramRoot->getParent());
}

void DiagramContextMenuController::goToRootFolderAction() {
  // The cast gives null for a top parent that is not a folder, and moveUpTo() ignores null.
  if (const DiagramRoot diagramRoot = root()) moveUpTo(dynamic_cast<FolderSystemItem*>(diagramRoot->getTopParent()));
}

void DiagramContextMenuController::moveUpTo(FolderSystemItem* folder) {
  if (auto diagram = diagramController(); diagram && folder) diagram->moveUpTo(folder);
}
