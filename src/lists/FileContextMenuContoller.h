#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "operations/CollectionAction.h"

class FileContextMenuContollerListener;
class FileContextMenuDiagram;
class FileSystemItem;
class ListsCollection;
class QAction;
class QMenu;

// The right-click menu of a file list. Every time the menu is about to show
// it is rebuilt, and each item is shown, hidden, retitled and enabled from
// the owning list's answers at that moment and from the scanning state. The
// commands go to the diagram, the Selected list or the list itself; every
// one of them is held weakly, and a missing one empties the menu, disables
// its items or makes the command do nothing. Main thread only.
class FileContextMenuContoller {
 public:
  enum class Item {
    scan,
    goToFolder,
    select,
    deselect,
    showInFinder,
    getInformation,
    quickLook,
    quickRemove,
    moveToFolder,
    copyToFolder,
  };
  // The scanning state's raw value: 0 not scanning, 1 scanning a path other
  // than the selected volume, 2 scanning the selected volume.
  using ScanningState = std::function<int()>;

  FileContextMenuContoller();
  ~FileContextMenuContoller();
  FileContextMenuContoller(const FileContextMenuContoller&) = delete;
  FileContextMenuContoller& operator=(const FileContextMenuContoller&) = delete;

  // The menu the list attaches to its view.
  QMenu* menu() const { return menu_.get(); }

  std::shared_ptr<FileContextMenuContollerListener> listener() const { return listener_.lock(); }
  void setListener(std::weak_ptr<FileContextMenuContollerListener> listener) { listener_ = std::move(listener); }
  std::shared_ptr<FileContextMenuDiagram> radialController() const { return radialController_.lock(); }
  void setRadialController(std::weak_ptr<FileContextMenuDiagram> diagram) { radialController_ = std::move(diagram); }
  // The Selected list given, else the one the lists share (ListsServices);
  // null while there is none.
  std::shared_ptr<ListsCollection> doCollection() const;
  void setDoCollection(std::weak_ptr<ListsCollection> collection);
  // Not scanning (0) without a source.
  int scanningState() const { return scanningState_ ? scanningState_() : 0; }
  void setScanningState(ScanningState state) { scanningState_ = std::move(state); }
  // Whether the owning list may act on its items.
  bool isSourceEnable() const { return isSourceEnable_; }
  void setIsSourceEnable(bool enable) { isSourceEnable_ = enable; }

  // The menu's own steps, run in this order when it is about to show.
  void menuNeedsUpdate();
  void menuWillOpen();
  // Shows or hides, retitles and enables the item; answers whether it is
  // enabled.
  bool validateMenuItem(QAction* item);

  // The built item of that kind, or null while the menu lacks it.
  QAction* action(Item item) const;
  static std::optional<Item> itemOf(const QAction* action);

  // The listener's items that may be selected and whose collected flag is
  // `collected`, in list order.
  std::vector<FileSystemItem*> selectableItems(bool collected) const;
  // The listener's items the action may be applied to directly.
  std::vector<FileSystemItem*> performableItems(CollectionAction action) const;
  // The folder Scan would scan: set only when the menu's rows have no tree
  // item but have paths; the first path, or its parent when it is not a
  // folder.
  std::optional<QByteArray> scanFolderPath() const;

  // The commands.
  void startScanFolder();
  void goToFolder();
  void selectAction();
  void deselectAction();
  void revealInFinder();
  void getInformation();
  void quickLook();
  void quickRemove();
  void moveToFolder();
  void copyToFolder();

 private:
  struct Validation {
    // None leaves the item as it is.
    std::optional<bool> visible;
    std::optional<QString> title;
    bool enabled = false;
  };
  Validation validation(Item item) const;
  Validation validateSelect() const;
  Validation validateDeselect() const;
  Validation validateGoToFolder() const;
  Validation validateOperation(CollectionAction action) const;
  std::optional<std::vector<FileSystemItem*>> listenerItems() const;
  void addItem(Item item, const QString& title, void (FileContextMenuContoller::*command)());
  void performOnItems(CollectionAction action,
                      void (ListsCollection::*operation)(const std::vector<FileSystemItem*>&));

  std::weak_ptr<FileContextMenuContollerListener> listener_;
  std::weak_ptr<FileContextMenuDiagram> radialController_;
  std::optional<std::weak_ptr<ListsCollection>> doCollection_;
  std::unique_ptr<QMenu> menu_;
  ScanningState scanningState_;
  bool isSourceEnable_ = true;
};
