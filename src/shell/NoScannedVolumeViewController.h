#pragma once

#include <QPointer>
#include <memory>

#include "diagram/DiagramRightPane.h"
#include "shell/MainRightPane.h"

class OutlineColumnsController;
class OutlineListConrtollerDelegate;
class RadialBrowserDiagram;
class RadialContextMenuDiagram;
class ScanningInfoObserver;
class VolumeStateObject;
class QWidget;

// The right pane's content controller, so far as the folder browser needs
// it: it makes the one browser, shows it for a scanned root (taking it out
// for an entry not yet scanned), hands it the diagram's root with that
// root's saved view, and turns the browser's proposed root into a path
// press for the diagram. The overview panel, the path bar, the segment
// switch and the biggest-files list are not here yet: segment 0 is always
// shown. Main thread only.
class NoScannedVolumeViewController : public MainRightPane, public DiagramRightPane {
 public:
  // Made through create(): the browser holds the pane weakly.
  static std::shared_ptr<NoScannedVolumeViewController> create();
  ~NoScannedVolumeViewController() override;

  QWidget* view() const { return view_; }
  // Where the shown list goes.
  QWidget* filesContainer() const { return filesContainer_; }
  const std::shared_ptr<OutlineColumnsController>& outlineBrowser() const { return outlineVC_; }
  FolderSystemItem* cachedRoot() const { return cachedRoot_; }
  const std::shared_ptr<VolumeStateObject>& stateObject() const { return stateObject_; }
  // What the window hands the browser for its columns.
  void setScanningState(std::shared_ptr<ScanningInfoObserver> observer);
  void setColumnDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate);

  // --- MainRightPane ---
  void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>&) override {}
  void updateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) override;
  void animateSwitchToScannedStateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root) override;
  bool isInContainer() const override;
  void addToContainer(QWidget* container) override;
  void makeActive() override;
  std::shared_ptr<BiggestFilesController> biggestVC() override { return nullptr; }
  void temp_assignWithCollection(const std::shared_ptr<DiagramCollection>&) override {}
  void temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) override;

  // --- DiagramRightPane ---
  void setListener(std::weak_ptr<DiagramRightPaneListener> listener) override { listener_ = std::move(listener); }
  void setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) override;
  void updatePathWithRoot(const std::shared_ptr<VolumeFolderProtocol>&) override {}
  std::shared_ptr<DiagramFolderBrowser> outlineVC() override;
  int selectedSegment() const override { return 0; }
  void setSelectedSegment(int) override {}

 private:
  NoScannedVolumeViewController();
  void wake();
  // Shows the browser in the files container unless it is there.
  void switchList();

  QPointer<QWidget> view_;
  QPointer<QWidget> filesContainer_;
  std::shared_ptr<OutlineColumnsController> outlineVC_;
  std::shared_ptr<RadialBrowserDiagram> diagramSelection_;
  std::shared_ptr<RadialContextMenuDiagram> columnDiagram_;
  std::weak_ptr<DiagramRightPaneListener> listener_;
  FolderSystemItem* cachedRoot_ = nullptr;
  std::shared_ptr<VolumeStateObject> stateObject_;
  std::weak_ptr<NoScannedVolumeViewController> weakSelf_;
};
