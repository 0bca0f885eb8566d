#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "appstyle/AppMainWindowListener.h"
#include "diagram/CollectionOperationListener.h"
#include "diagram/DiagramControllerProtocol.h"
#include "diagram/DiagramDragSource.h"
#include "diagram/DiagramObject.h"
#include "diagram/DiagramRightPaneListener.h"
#include "diagram/DiagramRoot.h"
#include "diagram/DigramContextMenuControllerListener.h"
#include "diagram/FileManagerActions.h"
#include "diagram/RadialView.h"
#include "diagram/RingGeometry.h"
#include "diagram/SectorDragSource.h"
#include "diagram/SectorHitTest.h"
#include "diagram/SectorPointing.h"
#include "diagram/SelectedSectors.h"
#include "scan/CopiedFileItem.h"
#include "scan/PurgeableSpaceCleanerListener.h"

class AnimController;
class BiggestFilesController;
class CollectionMarks;
class ContextMenuPresenter;
class CutAnimationRunner;
class DiagramAnimLayer;
class DiagramCollection;
class DiagramCommands;
class DiagramContextMenuController;
class DiagramDragSource;
class DiagramFolderBrowser;
class DiagramLayers;
class DiagramRightPane;
class DiagramStateStore;
class DiagramTreeController;
class DrillAnimation;
class FlashingStateLabel;
class FolderSystemItem;
class FreeSectorAnimation;
class HoverInfoPanel;
class ListSelectionPush;
class PurgeableCleanerLink;
class PurgeableSpaceCleaner;
class QPainter;
class RDAnimation;
class RecoveryResultObject;
class RootAdoption;
class ScanGrowth;
class SectorClicks;
class SectorDragSource;
class SectorItem;
class SpecialSystemItem;

// The radial diagram's controller: adopts a root, derives the frame every
// drawing and hit-test reads (total size, rings, centre and radius), draws
// the rings, the root disc and the pointed and selected sectors, finds the
// item under the pointer, fills the hover panel, and follows a scan as the
// tree grows. Main thread only.
//
// The cut animation, the drag source, the context menu, the collection
// marks, the purgeable-space cleaner, the drill and free-space-sector
// animations, root adoption, scan-time growth and the drawing layers are
// parts of their own that it holds and forwards to; they stand behind the
// protocols it adopts.
//
// The tree changes only on the main thread, so drawing and hit-testing read
// it without locks.
class RadialController : public std::enable_shared_from_this<RadialController>,
                         public CollectionOperationListener,
                         public DiagramRightPaneListener,
                         public DiagramControllerProtocol,
                         public DigramContextMenuControllerListener,
                         public DiagramDragSource,
                         public PurgeableSpaceCleanerListener,
                         public AppMainWindowListener {
 public:
  // Where the pointer is, in the view's coordinates; none when unknown.
  using PointerLocator = SectorPointing::PointerLocator;
  using Clock = std::function<double()>;

  // Sets the start direction to 12 o'clock. `clock` drives the ring-growth
  // limiter (a monotonic clock unless given).
  explicit RadialController(Clock clock = {});
  ~RadialController() override;
  RadialController(const RadialController&) = delete;
  RadialController& operator=(const RadialController&) = delete;

  // The set-up once the neighbours are connected.
  void awakeFromNib();

  // Neighbours, all held weakly (the view through a guarded pointer).
  void setTreeController(std::weak_ptr<DiagramTreeController> controller);
  void setView(RadialView* view);
  RadialView* view() const { return view_; }
  void viewFrameChanged(const QWidget* view);
  void setAnimView(std::weak_ptr<DiagramAnimLayer> animView) { animView_ = std::move(animView); }
  void setPanelController(std::weak_ptr<HoverInfoPanel> panel);
  void setStateSaverManager(std::weak_ptr<DiagramStateStore> store) { stateSaverManager_ = std::move(store); }
  void setFreeingUpPurgeableSpaceLabel(std::weak_ptr<FlashingStateLabel> label);
  // The background panel faded out while the root is being scanned.
  void setBgPanel(QWidget* panel);
  void setPointerLocator(PointerLocator locator);
  void setDragSource(std::weak_ptr<DiagramDragSource> source);
  // Shows the objects in the Quick Look panel.
  using QuickLookOpener = FileManagerActions::QuickLookOpener;
  void setQuickLookOpener(QuickLookOpener opener);
  // Whether the Quick Look panel is on screen; without an answer it never is.
  using QuickLookVisibility = FileManagerActions::QuickLookVisibility;
  void setQuickLookVisibility(QuickLookVisibility visible);

  // --- Root ---
  void setRoot(std::shared_ptr<VolumeFolderProtocol> root, bool setAnyway, bool withRedraw);
  void setRoot(std::shared_ptr<VolumeFolderProtocol> root) { setRoot(std::move(root), false, true); }
  const std::shared_ptr<VolumeFolderProtocol>& rootItem() const { return root_.protocol(); }
  const DiagramRoot& diagramRoot() const { return root_; }
  DiagramObject getRootObject() const { return root_.object(); }
  void ReinitRootParams();
  void applyRootForLists();
  void volumeWasRemoved(const QByteArray& path);
  bool isSelectedScanningRoot() const;
  bool isProcessingVolume() const;
  std::optional<QByteArray> getProcessingVol() const;
  void showPanelsForScanning(bool scanning);
  void cleanSelectedItems();

  // --- Right pane ---
  std::shared_ptr<DiagramFolderBrowser> outlineListController() const;
  std::shared_ptr<BiggestFilesController> biggestFilesController() const;
  void switch2InfoPanel();
  void switch2BiggestTable();
  void startScanFolder(const QByteArray& path);
  void rightPanelStartScanSelectedItem() override;
  void onPathComponentPressedWithUrl(const QUrl& url) override;

  // --- Listeners of the context menu, the Selected list and the cleaner ---
  const std::shared_ptr<VolumeFolderProtocol>& contextMenuContollerGetRootDiagramItem() const override {
    return rootItem();
  }
  int contextMenuContollerGetScanningState() const override;
  // The pointed object, or nothing when it is a space marker.
  DiagramObject contextMenuContollerGetCurrentPointedItem() const override;
  const std::shared_ptr<SectorItem>& contextMenuContollerGetCurrentPointedSector() const override {
    return pointedSector_;
  }
  void contextMenuControllerDidClose() override;
  SpecialSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const override;
  void purgeableSpaceCleanerStateChanged(bool running) override;
  // Keeps the result and shows the entry's change with the cut animation.
  void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result) override;
  const std::shared_ptr<RecoveryResultObject>& recoveryResultObject() const;
  // The purgeable-space cleaner and the context menu, made at wake.
  const std::shared_ptr<PurgeableSpaceCleaner>& purgeableSC() const;
  const std::shared_ptr<DiagramContextMenuController>& menuController() const;
  void doCollectionDidChangeOperationStateTo(int state) override;
  void onCollectionWillShowReviewWindow() override;
  void configureFreeingUpPurgeableSpaceLabelWith(int state);

  // --- Geometry and rings ---
  void initRadialParameters(const QRectF& bounds);
  void initCountOfSublevels(int unused = 0);
  int getMaxVisibleSublevelByMaxSizes(const int64_t* maxSizes);
  int getMaxVisibleSublevelOfItem(const FolderSystemItem* folder, int level);
  bool CanDrawItem(const FileSystemItem* item, int level) const;
  bool FillSectorPath(QPainterPath& path, int level, double start, double delta, float lineWidth) const;
  int64_t getPrevSizesOfItem(const FileSystemItem* item, const VolumeFolderProtocol* topParent) const;
  QRectF getCircleBoundRect() const { return geometry_.getCircleBoundRect(); }
  void recacSelItemsParameters();
  const RingGeometry& geometry() const { return geometry_; }

  // --- Drawing ---
  // The rings and the root disc with its label (a drill's frame while one
  // runs).
  void DrawRadialSructure(QPainter& painter, const QRectF& rect);
  // The same into a whole image, the rings painted in `bands` bands at the
  // same time (BandedPainting), pixel for pixel what one painter makes.
  void DrawRadialSructure(QImage& image, int bands);
  // The pointed and the selected sectors, drawn over the rings.
  void DrawSelectionLayer(QPainter& painter);
  bool DrawFocusItem(QPainter& painter);
  bool DrawSelectedItem(QPainter& painter);
  int64_t getUnscannedScanningVolumeSize() const;

  // --- Pointing ---
  SectorHitTest::Hit getItemByPoint(QPointF point) const;
  bool OperateMousePoint(QPointF point, QRectF* drawRect);
  bool OperateMouseMoveByPoint(QPointF point, QRectF* drawRect);
  // The pointer-move entry of the view: re-points unless an animation runs
  // and repaints the selection where it changed.
  void operateMouseMoveFromRadialView(QPointF pointInView);
  QRectF getBoundsOfItem(const DiagramObject& object, int level, double start) const;
  static bool isItemClickable(const DiagramObject& object);
  void ShowToolTipforItem(const DiagramObject& object, QPointF screenPoint, float distance);
  std::optional<QPointF> getRightPointerOfItemSector(const FileSystemItem* item) const;
  FileSystemItem* getItemByFilePath(const QByteArray& path) const;
  void mouseExited() { hidePanel(); }
  void hidePanel();
  const std::shared_ptr<SectorItem>& m_pCurPointedSector() const { return pointedSector_; }

  // --- Scan-time growth and animations ---
  bool fillSectorItem(SectorItem& record, const DiagramObject& object) const;
  void UpdateRadialStructureDuringProcessByRoot(const FileSystemItem* scanRoot);
  void StartAnimation();
  void StopAnimation();
  void SuspendAnimation();
  void ResumeAnimation();
  AnimController& animController() { return *animController_; }
  bool isDrillAnimating() const;
  bool isRDAnimating() const { return animation_ != nullptr; }
  void releaseRDAnimation();
  // Told of each one-second animation as it starts (a drill, the free-space
  // sector, the cut animation), before its first frame.
  using AnimationStarted = std::function<void(const std::shared_ptr<RDAnimation>& animation)>;
  void setAnimationStartedListener(AnimationStarted listener) { animationStarted_ = std::move(listener); }

  // --- Drilling and the free-space sector ---
  // Drills into the folder whose sector (ring, start) was clicked.
  void startDrillInAnimation(FolderSystemItem* folder, int level, double start);
  void startDrillInAnumation(FolderSystemItem* folder);
  // Goes back to an ancestor with animation; any other folder becomes the
  // root at once.
  void startDrillOutAnimation(FolderSystemItem* folder);
  void updateDrillAnimationValue(float value);
  void stopDrillAnimation();
  // One frame of a drill, in place of the ordinary drawing.
  void drawDrillAnimation(QPainter& painter);
  // Shows or hides the free-space sector of a volume root, animated.
  void setDrawFreeSector();
  void changetoDrawFreeSector() { setDrawFreeSector(); }
  void updateFreeSectorAnimationValue(float value);
  void stopFreeSectorAnimation();

  // --- Clicks, rotation and the file manager ---
  bool LMouseDown(QPointF point);
  // A drag either starts a file drag or rotates the diagram; false while an
  // animation runs.
  bool LMouseDragged(QPointF point);
  // The click on release; true asks the view to re-point at once. Control
  // reveals, Shift previews and Alt shows the properties of the clicked item.
  bool LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers);
  void didChangeDraggingState(bool dragging);
  // The path that stands for an object; none for what has no path.
  std::optional<QByteArray> getFullPathForObject(const DiagramObject& object) const;
  // With no objects given, the pointed item or else the first selected one.
  void openFileItemsInFinder(const std::optional<std::vector<DiagramObject>>& objects = std::nullopt);
  void openItemInfoInFinder(const std::optional<std::vector<DiagramObject>>& objects = std::nullopt);
  // The same for paths a list gives, which need no item of the tree.
  void openFileItemsInFinder(const QStringList& paths);
  void openItemInfoInFinder(const QStringList& paths);
  void openQuickLookInFinder(const std::vector<DiagramObject>& objects);
  // Keeps an open Quick Look panel in step with a list's selection: shows
  // the objects only while the panel is on screen.
  void openQuickLookInFinderIfVisible(const std::vector<DiagramObject>& objects);

  // --- The file lists beside the diagram ---
  // Replaces the selected sectors by those of `items`; ignored unless the
  // caller is the list on screen (the folder browser under segment 0, the
  // biggest files under segment 1).
  void selectItems(const std::vector<FileSystemItem*>& items, const DiagramFolderBrowser* fromController);
  void selectItems(const std::vector<FileSystemItem*>& items, const BiggestFilesController* fromController);
  // A list's hovered row (null for none): its sector becomes the pointed
  // one, with the hover panel at it. Only remembered during a side-panel
  // resize; replayed when the resize ends.
  void setHiliteOnRadial(FileSystemItem* item);
  const ItemRef& highlightedFileSystemItem() const;
  // The row queries a files table asks of its controller; the diagram
  // answers the same for every row.
  bool isHiddenOrTrashed(int /*row*/) const { return false; }
  bool isCollectedItem(int /*row*/) const { return false; }
  bool availableForDrag(int /*row*/) const { return true; }
  // The side panel's splitter: the marks hide while it is dragged.
  void hideSelectionDuringLiveResize();
  void showSelectionAfterLiveResize();
  bool isLiveResizing() const;
  // Runs `work` on the main queue after `seconds`; a QTimer unless given.
  using Scheduler = std::function<void(double seconds, std::function<void()> work)>;
  void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }
  static constexpr double kHiliteRetrySeconds = 0.5;

  // --- Redrawing ---
  void setNeedsDisplayRadialViewandSelection();
  void updateRadialView();

  // --- The Selected list took items in or let them go ---
  // Every tree marks (unmarks) the items at `paths` as collected, then the
  // diagram and the biggest-files list redraw. An empty list does nothing.
  void updateAddedItemsToCollection(const QList<QByteArray>& paths);
  void updateRemovedItemsInCollection(const QList<QByteArray>& paths);

  // --- The context menu's actions on the diagram ---
  void showInFinder(const std::vector<DiagramObject>& objects) override;
  void showInformationFor(const std::vector<DiagramObject>& objects) override;
  void showQuickLookFor(const DiagramObject& object) override;
  void moveUpTo(FolderSystemItem* folder) override;
  void goTo(const SectorItem& sector) override;

  // --- After file operations: the cut animation ---
  // Every tree swaps the removed items for shrinking cut items; a diagram
  // drilled into a removed folder climbs to the nearest surviving one. True
  // when a tree changed.
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths);
  // The tree that holds the folder adds growing copies of the created items.
  bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items, const QByteArray& destinationFolder);
  // Shrinks the removed and grows the created items over one second, then
  // brings the tree to its final state; returns when it has ended.
  void startCutAnimation();
  void updateCutAnimationValue(float value);
  void stopCutAnimation();
  const std::vector<ItemRef>& removingItems() const;
  const std::vector<ItemRef>& addingItems() const;
  // What the cut animation's frames are paced by: a monotonic clock in
  // seconds and a wait (the steady clock and a real sleep unless given).
  using FrameSleep = std::function<void(double seconds)>;
  void setCutAnimationTiming(Clock clock, FrameSleep sleep);

  // --- Dragging a sector out ---
  bool dragFromDiagramByPoint(QPointF point) override;
  // The text and whether a drop on the Trash may remove it, for the item
  // under `point`; false when no tree item lies there or the root is being
  // scanned.
  bool getDragFileInfoByPoint(QPointF point, QString* filePath, bool* isRemovable) const;
  // What a drag of an item carries (SectorDragSource).
  using DragFileInfo = SectorDragSource::DragFileInfo;
  std::optional<DragFileInfo> dragFileInfoByPoint(QPointF point) const;
  // The view's drag ended, whatever the drop reported: the dragged item, if
  // removable, is watched and applied as removed once it is gone.
  void draggedImageEnded(Qt::DropAction operation);

  // --- Menu commands (DiagramCommands) ---
  DiagramCommands& commands() { return *commands_; }
  const DiagramCommands& commands() const { return *commands_; }
  // Copies the path of the pointed item, else of the root, to the clipboard.
  void copy();
  // Return or keypad Enter in the main window toggles the Selected-list
  // membership of the list's selection.
  bool appMainWindowWithHandle(QKeyEvent* event) override;
  // Scan commands, passed on unchanged to the main window controller.
  void startScanRootVolume();
  void startScanHomeFolder();
  void startSoftScanHomeFolder(bool soft);
  void addFoldersAndScanFirst(const std::vector<QByteArray>& paths);
  bool isReviewWindowVisible() const;
  const SelectedSectors& selectedSectors() const { return selectedSectors_; }

 private:
  // The commands and the parts read the neighbours and the state the
  // controller holds.
  friend class CollectionMarks;
  friend class ContextMenuPresenter;
  friend class CutAnimationRunner;
  friend class DiagramCommands;
  friend class DiagramLayers;
  friend class DrillAnimation;
  friend class FreeSectorAnimation;
  friend class ListSelectionPush;
  friend class SectorClicks;
  friend class SectorPointing;
  friend class PurgeableCleanerLink;
  friend class RootAdoption;
  friend class ScanGrowth;
  friend class SectorDragSource;

  std::shared_ptr<DiagramTreeController> treeController() const { return treeController_.lock(); }
  std::shared_ptr<DiagramCollection> collection() const;
  std::shared_ptr<DiagramRightPane> rightPane() const;
  std::optional<QPointF> pointerLocationInView() const;
  bool liesInView(QPointF point) const;
  QPointF toScreen(QPointF pointInView) const;
  SectorHitTest hitTest() const;
  // A new one-second animation in place of any running one.
  void startRDAnimation(std::function<void(RadialController&, float)> update,
                        std::function<void(RadialController&)> stop);
  void scheduleOnMainQueue(double seconds, std::function<void()> work);

  DiagramRoot root_;
  std::weak_ptr<DiagramTreeController> treeController_;
  QPointer<RadialView> view_;
  std::weak_ptr<DiagramAnimLayer> animView_;
  std::weak_ptr<DiagramStateStore> stateSaverManager_;

  RingGeometry geometry_;
  int64_t totalSize_ = 0;
  double saturationMin_ = 0.9, saturationMax_ = 1.0, saturationDelta_ = 0.1;
  double brightnessMin_ = 1.0, brightnessMax_ = 1.0, brightnessDelta_ = 0.0;

  std::shared_ptr<SectorItem> pointedSector_;
  SelectedSectors selectedSectors_;
  std::unique_ptr<AnimController> animController_;
  std::unique_ptr<DiagramCommands> commands_;
  // The one-second animation of a drill, the free-space sector or the cut;
  // at most one runs.
  std::shared_ptr<RDAnimation> animation_;
  Scheduler scheduler_;
  AnimationStarted animationStarted_;

  // The parts, each a feature of the diagram of its own.
  std::unique_ptr<PurgeableCleanerLink> purgeableCleaner_;
  std::unique_ptr<ContextMenuPresenter> contextMenu_;
  std::unique_ptr<CutAnimationRunner> cutAnimation_;
  std::unique_ptr<SectorDragSource> sectorDrag_;
  std::unique_ptr<CollectionMarks> collectionMarks_;
  std::unique_ptr<FileManagerActions> fileManager_;
  std::unique_ptr<ListSelectionPush> listPush_;
  std::unique_ptr<SectorClicks> clicks_;
  std::unique_ptr<SectorPointing> pointing_;
  std::unique_ptr<DrillAnimation> drill_;
  std::unique_ptr<FreeSectorAnimation> freeSector_;
  std::unique_ptr<RootAdoption> rootAdoption_;
  std::unique_ptr<ScanGrowth> scanGrowth_;
  std::unique_ptr<DiagramLayers> layers_;
};
