#pragma once

#include <QString>
#include <memory>

#include "diagram/DiagramRoot.h"
#include "diagram/WeakDiagramObject.h"

class CollectionActionsProtocol;
class DiagramControllerProtocol;
class DigramContextMenuControllerListener;
class FavoriteControllerProtocol;
class FileSystemItem;
class FolderSystemItem;
class PurgeableSpaceCleaner;
class QAction;
class QMenu;
class SectorItem;
class VolumeFolderProtocol;

// The diagram's right-click menu. It is rebuilt each time it opens, for the
// item pointed at then (else the diagram's root); every choice acts on what
// was captured at that opening, never on where the pointer is when the item
// is chosen. The capture and all partners are held weakly: once they are
// gone the actions do nothing. Main thread only.
class DiagramContextMenuController {
 public:
  // The menu's actions, in menu order.
  enum class Action {
    freeUpPurgeableSpace,
    selectDeselect,
    showInFinder,
    getInformation,
    quickLook,
    addToFavorite,
    quickRemove,
    moveToFolder,
    copyToFolder,
    goToFolder,
    goToParentFolder,
    goToRootFolder,
  };

  // `cleaner` may be null: freeing purgeable space then does nothing.
  explicit DiagramContextMenuController(std::shared_ptr<PurgeableSpaceCleaner> cleaner);
  ~DiagramContextMenuController();
  DiagramContextMenuController(const DiagramContextMenuController&) = delete;
  DiagramContextMenuController& operator=(const DiagramContextMenuController&) = delete;

  QMenu* menu() const { return menu_.get(); }
  std::shared_ptr<CollectionActionsProtocol> collection() const { return collection_.lock(); }
  void setCollection(std::weak_ptr<CollectionActionsProtocol> value) { collection_ = std::move(value); }
  std::shared_ptr<DiagramControllerProtocol> diagramController() const { return diagramController_.lock(); }
  void setDiagramController(std::weak_ptr<DiagramControllerProtocol> value) { diagramController_ = std::move(value); }
  std::shared_ptr<FavoriteControllerProtocol> favoritesController() const { return favoritesController_.lock(); }
  void setFavoritesController(std::weak_ptr<FavoriteControllerProtocol> value) {
    favoritesController_ = std::move(value);
  }
  std::shared_ptr<DigramContextMenuControllerListener> listener() const { return listener_.lock(); }
  void setListener(std::weak_ptr<DigramContextMenuControllerListener> value) { listener_ = std::move(value); }

  // Captures the pointed item, the root and the pointed sector, refills the
  // menu and validates every item (the menu's aboutToShow).
  void menuNeedsUpdate();
  // The menu closed: the listener re-points at the pointer.
  void menuDidClose();
  // Enables (and retitles, shows or hides) the item for the capture; true
  // when enabled.
  bool validateMenuItem(QAction* item);
  // The menu's item of `action`; null before the first rebuild.
  QAction* itemFor(Action action) const;
  static Action actionOf(const QAction* item);

  // 0 not scanning, 1 scanning another path, 2 scanning the selected
  // sidebar entry; 1 without a listener.
  int scanningState() const;
  // Whether the captured folder may be added to (or removed from) the
  // favourites from this menu.
  bool isFavoriteFolderCandidate() const;

  // The actions, each on the capture of the last opening.
  void freeUpPurgeableSpace();
  void selectDeselectAction();
  void showInFinderAction();
  void getInformationAction();
  void quickLookAction();
  void addToFavoriteAction();
  void quickRemoveAction();
  void moveToFolderAction();
  void copyToFolderAction();
  void goToFolderAction();
  void goToParentFolderAction();
  void goToRootFolderAction();
  void perform(Action action);

 private:
  void addItem(Action action, const QString& title);
  // What the capture still holds; nothing once it is gone.
  DiagramObject pointedObject() const { return currentPointedItem_.lock(); }
  DiagramRoot root() const { return DiagramRoot(rootItem_.lock()); }
  // The pointed tree item, else the root's tree node; null when neither.
  ItemRef actedItem() const;
  // The pointed object, else the root's.
  DiagramObject actedObject() const;
  // The item a remove, move or copy is checked on: the pointed tree item
  // unless it is the root, else the root when it has a parent.
  ItemRef operationItem(const DiagramRoot& root) const;
  void validateByAction(QAction* item, Action action, int state, const DiagramRoot& root);
  void moveUpTo(FolderSystemItem* folder);

  std::unique_ptr<QMenu> menu_;
  std::shared_ptr<PurgeableSpaceCleaner> pergeableSC_;
  std::weak_ptr<CollectionActionsProtocol> collection_;
  std::weak_ptr<DiagramControllerProtocol> diagramController_;
  std::weak_ptr<FavoriteControllerProtocol> favoritesController_;
  std::weak_ptr<DigramContextMenuControllerListener> listener_;
  WeakDiagramObject currentPointedItem_;
  std::weak_ptr<VolumeFolderProtocol> rootItem_;
  // The pointed sector's ring and start; its object is held weakly in
  // currentSectorObject_, so an open menu keeps no tree alive.
  std::shared_ptr<SectorItem> currentSector_;
  WeakDiagramObject currentSectorObject_;
};
