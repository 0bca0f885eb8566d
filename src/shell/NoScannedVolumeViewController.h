#pragma once

#include <QPointer>
#include <memory>

#include "diagram/DiagramRightPane.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/ListProxyControllerListener.h"
#include "shell/MainRightPane.h"

class ListProxyController;
class OutlineColumnsController;
class OutlineListConrtollerDelegate;
class RadialBiggestFilesDiagram;
class RadialBrowserDiagram;
class RadialContextMenuDiagram;
class ScanningInfoObserver;
class VolumeStateObject;
class QWidget;

// The right pane's content controller, so far as the folder browser needs
// it: it makes the one browser, shows it for a scanned root (taking it out
// for an entry not yet scanned), hands it the diagram's root with that
// root's saved view, and turns the browser's proposed root into a path
// press for the diagram. It also makes the biggest-files list, whose scan
// object the main window feeds, and shows it for segment 1. The overview
// panel, the path bar and the segment switch are not here yet: until the
// switch calls segmentSelected() the browser is shown. Main thread only.
class NoScannedVolumeViewController : public MainRightPane,
                                      public DiagramRightPane,
                                      public ListProxyControllerListener {
 public:
  // Made through create(): the browser holds the pane weakly.
  static std::shared_ptr<NoScannedVolumeViewController> create();
  ~NoScannedVolumeViewController() override;

  QWidget* view() const { return view_; }
  // Where the shown list goes.
  QWidget* filesContainer() const { return filesContainer_; }
  const std::shared_ptr<OutlineColumnsController>& outlineBrowser() const { return outlineVC_; }
  BiggestFilesViewController* biggestList() const { return biggestVC_.data(); }
  FolderSystemItem* cachedRoot() const { return cachedRoot_; }
  const std::shared_ptr<VolumeStateObject>& stateObject() const { return stateObject_; }
  // What the window hands the browser for its columns.
  void setScanningState(std::shared_ptr<ScanningInfoObserver> observer);
  void setColumnDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate);
  // The list facade, held weakly: it is given both lists and this pane as
  // its listener.
  void setListProxyController(const std::shared_ptr<ListProxyController>& proxy);
  std::shared_ptr<ListProxyController> listProxyController() const { return listProxyController_.lock(); }
  // The segment switch chose a list: 0 the folder browser, 1 the biggest
  // files.
  void segmentSelected(int index);

  // --- MainRightPane ---
  void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>&) override {}
  void updateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) override;
  void animateSwitchToScannedStateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root) override;
  bool isInContainer() const override;
  void addToContainer(QWidget* container) override;
  void makeActive() override;
  std::shared_ptr<BiggestFilesController> biggestVC() override;
  void temp_assignWithCollection(const std::shared_ptr<DiagramCollection>&) override {}
  void temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) override;

  // --- DiagramRightPane ---
  void setListener(std::weak_ptr<DiagramRightPaneListener> listener) override { listener_ = std::move(listener); }
  void setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) override;
  void updatePathWithRoot(const std::shared_ptr<VolumeFolderProtocol>&) override {}
  std::shared_ptr<DiagramFolderBrowser> outlineVC() override;
  int selectedSegment() const override { return segment_; }
  // Until the segment switch exists the menu's choice changes nothing.
  void setSelectedSegment(int) override {}

  // --- ListProxyControllerListener ---
  void listProxyControllerDidChange(ListProxyController&) override {}

 private:
  NoScannedVolumeViewController();
  void wake();
  // Shows the segment's list in the files container unless it is there.
  void switchList(int segment);
  void removeBiggestList();

  QPointer<QWidget> view_;
  QPointer<QWidget> filesContainer_;
  std::shared_ptr<OutlineColumnsController> outlineVC_;
  std::shared_ptr<RadialBrowserDiagram> diagramSelection_;
  std::shared_ptr<RadialContextMenuDiagram> columnDiagram_;
  QPointer<BiggestFilesViewController> biggestVC_;
  std::shared_ptr<RadialBiggestFilesDiagram> biggestDiagram_;
  std::weak_ptr<OutlineListConrtollerDelegate> windowDelegate_;
  std::weak_ptr<ListProxyController> listProxyController_;
  int segment_ = 0;
  std::weak_ptr<DiagramRightPaneListener> listener_;
  FolderSystemItem* cachedRoot_ = nullptr;
  std::shared_ptr<VolumeStateObject> stateObject_;
  std::weak_ptr<NoScannedVolumeViewController> weakSelf_;
};
