#pragma once

#include <QList>
#include <QPointer>
#include <array>
#include <memory>

#include "appstyle/TextAttributes.h"
#include "appstyle/ZVColoredView.h"
#include "diagram/DiagramRightPane.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/ListProxyControllerListener.h"
#include "lists/ZVPathControl.h"
#include "shell/ArrowAnimationController.h"
#include "shell/DiagramBackgroundView.h"
#include "shell/MainRightPane.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/PaneAnimationGroup.h"
#include "shell/SegmentController.h"
#include "shell/VolumeGeneralInfoView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/LayoutConstraint.h"

class ListProxyController;
class OutlineBrowser;
class OutlineColumnsController;
class OutlineListConrtollerDelegate;
class RadialBiggestFilesDiagram;
class RadialBrowserDiagram;
class RadialContextMenuDiagram;
class ScanningInfoObserver;
class VolumeStateObject;
class QWidget;

// The main window's right pane. In the overview state it shows the
// application name over the diagram picture and the overview panel of a
// sidebar entry not scanned yet; in the results state the path bar, the
// entry's badge, the segment switch and under it the folder browser
// (segment 0) or the biggest-files list (segment 1), with the arrow hint
// while the active list has items but no selection. A first scan slides
// from one state to the other; every other change is immediate. Main
// thread only.
class NoScannedVolumeViewController : public MainRightPane,
                                      public DiagramRightPane,
                                      public ListProxyControllerListener {
 public:
  // The two lists the pane shows; tests give doubles.
  struct Lists {
    std::shared_ptr<OutlineBrowser> outline;
    BiggestFilesViewController* biggest = nullptr;  // taken over
  };
  // Durations of the switch animation's groups, in milliseconds.
  static constexpr int kFadeMs = 300;
  static constexpr int kArrowFadeMs = 715;
  static constexpr int kSlideMs = 593;
  // Where the arrow hint starts inside its container: this far right of
  // the browser's first column, however wide the list's font makes it.
  static constexpr int kArrowHintGap = 21;
  // The room the hint's line keeps from the pane's right edge.
  static constexpr int kArrowHintRightMargin = 16;
  static int arrowHintLeft();

  // Made through create(): the lists hold the pane weakly. Without lists
  // given, the folder browser and the biggest-files list.
  static std::shared_ptr<NoScannedVolumeViewController> create();
  static std::shared_ptr<NoScannedVolumeViewController> create(Lists lists, PaneAnimationGroup::Clock clock);
  ~NoScannedVolumeViewController() override;

  QWidget* view() const { return view_; }
  // Where the shown list goes.
  QWidget* filesContainer() const { return filesContainer_; }
  // The folder browser; null when a test gave another outline.
  std::shared_ptr<OutlineColumnsController> outlineBrowser() const;
  const std::shared_ptr<OutlineBrowser>& outlineList() const { return outlineVC_; }
  BiggestFilesViewController* biggestList() const { return biggestVC_.data(); }
  FolderSystemItem* cachedRoot() const { return cachedRoot_; }
  const std::shared_ptr<VolumeStateObject>& stateObject() const { return stateObject_; }
  bool isAnimating() const { return isAnimating_; }
  // What the window hands the lists.
  void setScanningState(std::shared_ptr<ScanningInfoObserver> observer);
  void setColumnDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate);
  // The list facade, held weakly: it is given both lists and this pane as
  // its listener; the arrow hint follows it at once.
  void setListProxyController(const std::shared_ptr<ListProxyController>& proxy);
  std::shared_ptr<ListProxyController> listProxyController() const { return listProxyController_.lock(); }

  // The parts of the pane.
  SegmentController* segmentView() const { return segmentController_; }
  OverviewVolumeViewController* overviewPanel() const { return overviewVC_; }
  ArrowAnimationController* arrowHint() const { return arrowAnimationVC_; }
  QWidget* arrowContainer() const { return arrowContainer_; }
  QWidget* overViewContainer() const { return overViewContainer_; }
  ZVPathControl* pathControl() const { return pathControl_; }
  VolumeGeneralInfoView* topLevelInfoContainer() const { return topLevelInfoContainer_; }
  AttributedTextField* appNameLabel() const { return appNameLabel_; }
  DiagramBackgroundView* digramBackgroundImgView() const { return digramBackgroundImgView_; }
  DiagramBackgroundView* lightBackgroundImgView() const { return lightBackgroundImgView_; }
  const QList<QWidget*>& overviewStateViews();
  const QList<QWidget*>& resultsStateViews();
  const TextAttributes& pathAttributes() const { return pathAttributes_; }
  // The offsets the switch animation slides.
  int filesContainerTop() const { return filesContainerTop_; }
  int overviewContainerTop() const { return overviewContainerTop_; }

  // A view's opacity as the pane sets it: 1 shown, 0 hidden, else faded.
  static double alpha(const QWidget* view);
  static void setAlpha(QWidget* view, double alpha);

  // The segment switch chose a list: 0 the folder browser, 1 the biggest
  // files. Moves the focus along and tells the list facade.
  void segmentSelected(int index);
  void switchList(int segment);
  void installArrowHint();
  void updateArrowHint();
  // Steps the running switch animation to the clock's present time.
  void tickAnimations();

  // --- MainRightPane ---
  void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& item) override;
  void updateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) override;
  void animateSwitchToScannedStateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root) override;
  bool isInContainer() const override;
  void addToContainer(QWidget* container) override;
  void makeActive() override;
  std::shared_ptr<BiggestFilesController> biggestVC() override;
  // The Selected list, which answers the lists' check boxes, context menus
  // and drags as well as the diagram.
  void temp_assignWithCollection(const std::shared_ptr<DiagramCollection>& collection) override;
  void temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) override;

  // --- DiagramRightPane ---
  void setListener(std::weak_ptr<DiagramRightPaneListener> listener) override { listener_ = std::move(listener); }
  void setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) override;
  void updatePathWithRoot(const std::shared_ptr<VolumeFolderProtocol>& root) override;
  std::shared_ptr<DiagramFolderBrowser> outlineVC() override;
  int selectedSegment() const override;
  void setSelectedSegment(int segment) override;

  // --- ListProxyControllerListener ---
  void listProxyControllerDidChange(ListProxyController&) override { updateArrowHint(); }

 private:
  NoScannedVolumeViewController(Lists lists, PaneAnimationGroup::Clock clock);
  void buildViews();
  void wake();
  void removeBiggestList();
  void showOverview(const std::shared_ptr<TopLevelItem>& entry);
  void showResults(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan);
  bool overviewIsInWindow() const;
  void addOverviewPanel();
  void removeOverviewPanel();
  void removeArrowHint();
  void updateArrowContainer();
  void onPathControlPressed(const QUrl& url);
  // Stops a running switch animation; its completions then change nothing.
  void stopSwitchAnimation();
  void setFilesContainerTop(int top);
  void setOverviewContainerTop(int top);
  // The picture above the overview as large as the pane's height allows
  // beside the overview's own height, at most its design size.
  void fitPictureAboveOverview();

  QPointer<QWidget> view_;
  QPointer<AttributedTextField> appNameLabel_;
  QPointer<DiagramBackgroundView> digramBackgroundImgView_;
  QPointer<DiagramBackgroundView> lightBackgroundImgView_;
  QPointer<QWidget> switcherContainer_;
  QPointer<VolumeGeneralInfoView> topLevelInfoContainer_;
  QPointer<ZVPathControl> pathControl_;
  QPointer<ZVColoredView> pathContainer_;
  QPointer<QWidget> filesContainer_;
  QPointer<QWidget> overViewContainer_;
  QPointer<QWidget> arrowContainer_;
  QList<QPointer<LayoutConstraint>> arrowConstraints_;
  QList<QPointer<LayoutConstraint>> overviewConstraints_;
  QPointer<LayoutConstraint> filesTopConstraint_;
  QPointer<LayoutConstraint> overviewTopConstraint_;
  QPointer<LayoutConstraint> overviewHeightConstraint_;
  QPointer<LayoutConstraint> pictureWidthConstraint_;
  QPointer<LayoutConstraint> pictureHeightConstraint_;
  // Where the overview starts below the picture, at rest.
  int overviewTop_ = 0;
  int filesContainerTop_ = 0;
  int overviewContainerTop_ = 0;

  QPointer<OverviewVolumeViewController> overviewVC_;
  QPointer<SegmentController> segmentController_;
  std::shared_ptr<OutlineBrowser> outlineVC_;
  QPointer<BiggestFilesViewController> biggestVC_;
  QPointer<ArrowAnimationController> arrowAnimationVC_;
  QList<QWidget*> overviewStateViews_;
  QList<QWidget*> resultsStateViews_;

  std::shared_ptr<RadialBrowserDiagram> diagramSelection_;
  std::shared_ptr<RadialContextMenuDiagram> columnDiagram_;
  std::shared_ptr<RadialBiggestFilesDiagram> biggestDiagram_;
  std::weak_ptr<OutlineListConrtollerDelegate> windowDelegate_;
  std::weak_ptr<ListProxyController> listProxyController_;
  std::weak_ptr<DiagramRightPaneListener> listener_;
  FolderSystemItem* cachedRoot_ = nullptr;
  // The entry the overview shows.
  std::weak_ptr<TopLevelItem> overviewEntry_;
  std::shared_ptr<VolumeStateObject> stateObject_;
  bool isAnimating_ = false;
  TextAttributes pathAttributes_;
  PaneAnimationGroup::Clock clock_;
  std::array<QPointer<PaneAnimationGroup>, 3> groups_;
  std::weak_ptr<NoScannedVolumeViewController> weakSelf_;
};
