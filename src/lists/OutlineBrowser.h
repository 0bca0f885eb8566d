#pragma once

#include <functional>
#include <memory>

class FolderSystemItem;
class ListsCollection;
class OutlineBrowserDiagram;
class OutlineListConrtoller;
class OutlineListConrtollerDelegate;
class FileContextMenuDiagram;
class ListProxyController;
class QWidget;
class ScanningInfoObserver;
class VolumeFolderProtocol;
class VolumeStateObject;

// The folder browser as the main window's right pane and the list facade
// use it. Main thread only.
class OutlineBrowser {
 public:
  // Called with a folder the user wants as the new root.
  using ProposeRootBlock = std::function<void(const std::shared_ptr<VolumeFolderProtocol>& item)>;

  virtual ~OutlineBrowser() = default;

  // Each setter also sets the first column; later columns take them when
  // they are installed (all but the list facade). Held weakly.
  virtual void setRadialController(std::weak_ptr<FileContextMenuDiagram> diagram) = 0;
  // The diagram told the browser's selection.
  virtual void setSelectionDiagram(std::weak_ptr<OutlineBrowserDiagram> diagram) = 0;
  virtual void setCollection(std::weak_ptr<ListsCollection> collection) = 0;
  // The list facade, held weakly: told when the selection or the active
  // column changes.
  virtual void setListProxyController(std::weak_ptr<ListProxyController> proxy) = 0;
  virtual void setDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) = 0;
  virtual void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) = 0;
  virtual void setProposeRootBlock(ProposeRootBlock block) = 0;

  // The first column, from the left, that has the keyboard focus, or null.
  virtual OutlineListConrtoller* activeColumn() const = 0;
  virtual void restoreActiveColumnWithMakeActive(bool makeActive) = 0;
  virtual OutlineListConrtoller* rootVC() const = 0;
  // Shows `root` (a folder of a scanned tree, or null) with its saved view.
  virtual void setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> state) = 0;
  virtual void reload(bool keepSelection) = 0;
  virtual void reloadAllColumns() = 0;
  virtual bool isVisible() const = 0;
  virtual void removeFromContainer() = 0;
  virtual void addTo(QWidget* container) = 0;
  virtual int numberOfColumns() const = 0;
  virtual bool isFirstResponder() const = 0;
};
