/*
 * Holds the state the ring diagram's parts share (root, total size, geometry, selection, pointed
 * sector, current animation) and hands most work to helpers built on a reference to it. Mouse
 * input, list selections and drawing calls enter here and go to the helper concerned, while
 * placement, ring counts and hit tests use short-lived objects made from the current state. The
 * lists, the right pane and the scan commands are reached through a weakly held tree controller,
 * and without one those calls do nothing or return an empty result. The constructor only builds
 * the helpers; awakeFromNib connects the listeners and needs shared ownership and the tree
 * controller in place.
 */
#include "diagram/RadialController.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/SystemSoundPlayer.h"
#include "diagram/AnimController.h"
#include "diagram/CollectionMarks.h"
#include "diagram/ContextMenuPresenter.h"
#include "diagram/CutAnimationRunner.h"
#include "diagram/DiagramCollection.h"
#include "diagram/DiagramCommands.h"
#include "diagram/DiagramDragSource.h"
#include "diagram/DiagramFolderBrowser.h"
#include "diagram/DiagramLayers.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/DrillAnimation.h"
#include "diagram/FlashingStateLabel.h"
#include "diagram/FreeSectorAnimation.h"
#include "diagram/HoverInfoPanel.h"
#include "diagram/HoverTexts.h"
#include "diagram/ListSelectionPush.h"
#include "diagram/PurgeableCleanerLink.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialView.h"
#include "diagram/RingCounter.h"
#include "diagram/RootAdoption.h"
#include "diagram/ScanGrowth.h"
#include "diagram/SectorClicks.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPlacement.h"
#include "diagram/SectorPointing.h"
#include "diagram/SiblingOffsets.h"
#include "foundation/RateDialog.h"
#include "scan/BiggestFilesController.h"
#include "scan/FolderPathSearch.h"
#include "scan/PurgeableSpaceCleaner.h"
#include "scan/SpecialSystemItem.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeSystemItem.h"

// The helpers receive *this while it is still being built, so their constructors must not rely on
// members declared later or on weak_from_this(), which is empty until a shared pointer owns the
// controller. An empty clock selects AnimController's default one.
RadialController::RadialController(Clock clock)
    : pointedSector_(std::make_shared<SectorItem>()),
      animController_(clock ? std::make_unique<AnimController>(std::move(clock)) : std::make_unique<AnimController>()),
      commands_(std::make_unique<DiagramCommands>(*this)),
      purgeableCleaner_(std::make_unique<PurgeableCleanerLink>(*this)),
      contextMenu_(std::make_unique<ContextMenuPresenter>(*this)),
      cutAnimation_(std::make_unique<CutAnimationRunner>(*this)),
      sectorDrag_(std::make_unique<SectorDragSource>(*this)),
      collectionMarks_(std::make_unique<CollectionMarks>(*this)),
      fileManager_(std::make_unique<FileManagerActions>(*this)),
      listPush_(std::make_unique<ListSelectionPush>(*this)),
      clicks_(std::make_unique<SectorClicks>(*this)),
      pointing_(std::make_unique<SectorPointing>(*this)),
      drill_(std::make_unique<DrillAnimation>(*this)),
      freeSector_(std::make_unique<FreeSectorAnimation>(*this)),
      rootAdoption_(std::make_unique<RootAdoption>(*this)),
      scanGrowth_(std::make_unique<ScanGrowth>(*this)),
      layers_(std::make_unique<DiagramLayers>(*this)) {
  // A quarter turn in radians, set through the class and not on geometry_.
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
}

RadialController::~RadialController() {
  // Ends a running animation while the members still exist. The callbacks made in startRDAnimation
  // lock a weak pointer that has expired by now, so neither of them enters the controller during
  // destruction.
  releaseRDAnimation();
  selectedSectors_.clear();
}

// Connects the controller to the cleaner, the collection and the right pane, then resets the
// drawing state. The tree controller has to be set before this: without it collection() and
// rightPane() are null and the listeners are skipped without notice. The listeners are given
// weak_from_this(), so a shared pointer must already own the controller.
void RadialController::awakeFromNib() {
  // Comes first because the context menu and the alerts window set up below both work with the
  // cleaner made here.
  purgeableCleaner_->setUpPurgeableSpaceCleaner();
  if (auto list = collection()) list->setCurrentOperationListener(weak_from_this());
  if (auto pane = rightPane()) pane->setListener(weak_from_this());
  contextMenu_->setUpContextMenu(purgeableCleaner_->purgeableSC());

  // Each delta is the span between its two limits, 1.0 - 0.9 = 0.1 here and 1.0 - 1.0 = 0.0 for
  // brightness, so change the three values together. The colour tables are filled from the limits
  // alone.
  saturationMin_ = 0.9;
  saturationMax_ = 1.0;
  saturationDelta_ = 0.1;
  SectorColors::FillSaturationLevels(static_cast<float>(saturationMin_), static_cast<float>(saturationMax_));
  brightnessMin_ = 1.0;
  brightnessMax_ = 1.0;
  brightnessDelta_ = 0.0;
  SectorColors::FillBrightnessLevels(static_cast<float>(brightnessMin_), static_cast<float>(brightnessMax_));

  // The geometry goes back to zero, so the initRadialParameters call below asks for a repaint if
  // it arrives at any other centre, radius or ring count.
  geometry_.setFrame(QPointF(0.0, 0.0), 0.0f);
  geometry_.setSubLevels(0);
  // A root adopted before this call keeps its total size and its free sector; without one both are
  // cleared.
  if (!root_) {
    totalSize_ = 0;
    freeSector_->clear();
  }
  selectedSectors_.clear();
  pointedSector_ = std::make_shared<SectorItem>();
  // Stopping a running animation delivers its last frame and its stop call at once, so this
  // happens before the drill state is cancelled.
  releaseRDAnimation();
  drill_->cancel();
  if (view_) initRadialParameters(view_->rect());
  // The controller is its own drag source by default. The pointer is weak, so the click helper
  // does not keep its owner alive.
  setDragSource(weak_from_this());
  // Comes after the cleaner exists, as the link returns early without one. The alerts' window is
  // taken from the view at this moment, so a view set later does not change it by itself.
  purgeableCleaner_->givePurgeableSpaceCleanerItsWindow();
}

// The way to the collection, the right pane and the scan state all leads through this pointer.
// Being weak, it can expire, which is why the methods below test the controller on each use.
void RadialController::setTreeController(std::weak_ptr<DiagramTreeController> controller) {
  treeController_ = std::move(controller);
}

void RadialController::setView(RadialView* view) {
  view_ = view;
  // A new view is measured at once; setting null leaves the geometry as it was for the last view.
  if (view_) initRadialParameters(view_->rect());
}

void RadialController::viewFrameChanged(const QWidget* view) {
  // Frame changes of other widgets are ignored, since only the diagram's own view determines the
  // geometry.
  if (!view_ || view != view_) return;
  // The panel points at where the sector was; a pointer that did not move
  // reports no leave when the layout moves the view from under it.
  hidePanel();
  initRadialParameters(view_->rect());
}

// ---------------------------------------------------------------- Root

void RadialController::setRoot(std::shared_ptr<VolumeFolderProtocol> root, bool setAnyway, bool withRedraw) {
  rootAdoption_->setRoot(std::move(root), setAnyway, withRedraw);
}

void RadialController::ReinitRootParams() { rootAdoption_->ReinitRootParams(); }

void RadialController::applyRootForLists() { rootAdoption_->applyRootForLists(); }

void RadialController::volumeWasRemoved(const QByteArray& path) { rootAdoption_->volumeWasRemoved(path); }

std::optional<QByteArray> RadialController::getProcessingVol() const {
  auto controller = treeController();
  return controller ? controller->getProcessingVol() : std::nullopt;
}

bool RadialController::isProcessingVolume() const {
  auto controller = treeController();
  return controller && controller->isProcessing();
}

bool RadialController::isSelectedScanningRoot() const {
  // Without a root the answer is no, even if a scan is running. Otherwise the two paths must match
  // byte for byte: while /Volumes/Data is scanned, a root of /Volumes/Data/Photos does not count.
  if (!root_) return false;
  const std::optional<QByteArray> scanning = getProcessingVol();
  return scanning && *scanning == root_->getFullPath();
}

void RadialController::setBgPanel(QWidget* panel) { scanGrowth_->setBgPanel(panel); }

void RadialController::showPanelsForScanning(bool scanning) { scanGrowth_->showPanelsForScanning(scanning); }

// Empties the selection without asking for a repaint; a caller that wants the marks gone from the
// screen has to request one as well.
void RadialController::cleanSelectedItems() { selectedSectors_.clear(); }

// ---------------------------------------------------------------- Right pane

std::shared_ptr<DiagramRightPane> RadialController::rightPane() const {
  // Null is an ordinary result here, either because the tree controller is gone or because it has
  // no pane, so callers test it.
  auto controller = treeController();
  return controller ? controller->noScannedStateController() : nullptr;
}

std::shared_ptr<DiagramCollection> RadialController::collection() const {
  auto controller = treeController();
  return controller ? controller->getCollection() : nullptr;
}

std::shared_ptr<DiagramFolderBrowser> RadialController::outlineListController() const {
  // Two steps can fail, the pane and its list, and both come out as null.
  auto pane = rightPane();
  return pane ? pane->outlineVC() : nullptr;
}

std::shared_ptr<BiggestFilesController> RadialController::biggestFilesController() const {
  auto pane = rightPane();
  return pane ? pane->biggestVC() : nullptr;
}

void RadialController::switch2InfoPanel() {
  if (auto pane = rightPane()) pane->setSelectedSegment(0);
}

void RadialController::switch2BiggestTable() {
  if (auto pane = rightPane()) pane->setSelectedSegment(1);
}

void RadialController::startScanFolder(const QByteArray& path) {
  if (auto controller = treeController()) controller->doScanFolder(path);
}

void RadialController::rightPanelStartScanSelectedItem() {
  // A root that is already scanned is left alone, so this does not start a rescan.
  if (root_ && !root_->isScanned()) startScanFolder(root_->getFullPath());
}

// Drills out to the ancestor whose path was pressed. The search starts at the root's parent, so
// pressing the root's own component does nothing, and neither does a path that is not above it.
// With a root of /Users/me/Docs and /Users pressed, /Users/me is passed over and /Users starts the
// drill.
void RadialController::onPathComponentPressedWithUrl(const QUrl& url) {
  if (!root_) return;
  // The URL's path becomes file-name bytes, the form in which getFullPath() is compared below.
  const QByteArray path = QFile::encodeName(url.toLocalFile());
  for (FolderSystemItem* folder = root_->getParent(); folder; folder = folder->getParent()) {
    // Packs are passed over even when their path is equal, so the drill goes to a folder that is
    // not a pack.
    if (!folder->isPack() && folder->getFullPath() == path) {
      startDrillOutAnimation(folder);
      return;
    }
  }
}

// ---------------------------------------------------------------- Listeners

int RadialController::contextMenuContollerGetScanningState() const {
  auto controller = treeController();
  // Zero is returned when there is no tree controller to ask.
  return controller ? controller->scanningStateObserverState() : 0;
}

DiagramObject RadialController::contextMenuContollerGetCurrentPointedItem() const {
  return contextMenu_->currentPointedItem();
}

void RadialController::contextMenuControllerDidClose() { contextMenu_->menuDidClose(); }

const std::shared_ptr<DiagramContextMenuController>& RadialController::menuController() const {
  return contextMenu_->menuController();
}

void RadialController::showInFinder(const std::vector<DiagramObject>& objects) { contextMenu_->showInFinder(objects); }

void RadialController::showInformationFor(const std::vector<DiagramObject>& objects) {
  contextMenu_->showInformationFor(objects);
}

void RadialController::showQuickLookFor(const DiagramObject& object) { contextMenu_->showQuickLookFor(object); }

void RadialController::moveUpTo(FolderSystemItem* folder) { contextMenu_->moveUpTo(folder); }

void RadialController::goTo(const SectorItem& sector) { contextMenu_->goTo(sector); }

void RadialController::setFreeingUpPurgeableSpaceLabel(std::weak_ptr<FlashingStateLabel> label) {
  purgeableCleaner_->setFreeingUpPurgeableSpaceLabel(std::move(label));
}

// The pointer is null until awakeFromNib has made the cleaner. The result is a reference to the
// link's own pointer, so copy it to hold the cleaner beyond the controller's life.
const std::shared_ptr<PurgeableSpaceCleaner>& RadialController::purgeableSC() const {
  return purgeableCleaner_->purgeableSC();
}

SpecialSystemItem* RadialController::purgeableSpaceCleanerRequestItemForSelectedVolume() const {
  return purgeableCleaner_->purgeableSpaceCleanerRequestItemForSelectedVolume();
}

void RadialController::purgeableSpaceCleanerStateChanged(bool running) {
  purgeableCleaner_->purgeableSpaceCleanerStateChanged(running);
}

// The recovery result goes to the cut animation runner, which also handles removed and created
// files.
void RadialController::purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result) {
  cutAnimation_->showRecovery(std::move(result));
}

// The list's state changes end in the same method as configureFreeingUpPurgeableSpaceLabelWith: it
// updates the label and, depending on the old and new state, refreshes the purgeable value of the
// root's volume.
void RadialController::doCollectionDidChangeOperationStateTo(int state) {
  purgeableCleaner_->configureFreeingUpPurgeableSpaceLabelWith(state);
}

void RadialController::onCollectionWillShowReviewWindow() { hidePanel(); }

void RadialController::configureFreeingUpPurgeableSpaceLabelWith(int state) {
  purgeableCleaner_->configureFreeingUpPurgeableSpaceLabelWith(state);
}

// ---------------------------------------------------------------- Geometry

void RadialController::initRadialParameters(const QRectF& bounds) {
  // The old values are taken before the geometry is overwritten, so that the comparison at the end
  // can skip the repaint when a layout pass changes nothing.
  const QPointF center = geometry_.center();
  const float radius = geometry_.fullRadius();
  const int rings = geometry_.subLevels();
  geometry_.initRadialParameters(bounds);
  // Counted after the new bounds are in place. The argument has no effect, as the method leaves
  // its parameter unnamed.
  initCountOfSublevels(0);
  if (geometry_.center() != center || geometry_.fullRadius() != radius || geometry_.subLevels() != rings) {
    updateRadialView();
  }
}

void RadialController::initCountOfSublevels(int) {
  // The counter is made for this one call from the geometry and the current total, so a change of
  // totalSize_ calls for a new count but leaves no stale counter behind.
  RingCounter(geometry_, totalSize_).initCountOfSublevels(root_, animController_.get());
}

int RadialController::getMaxVisibleSublevelByMaxSizes(const int64_t* maxSizes) {
  return RingCounter(geometry_, totalSize_).getMaxVisibleSublevelByMaxSizes(maxSizes);
}

int RadialController::getMaxVisibleSublevelOfItem(const FolderSystemItem* folder, int level) {
  return RingCounter(geometry_, totalSize_).getMaxVisibleSublevelOfItem(folder, level);
}

bool RadialController::CanDrawItem(const FileSystemItem* item, int level) const {
  // The answer depends on totalSize_ as well as on the item and level, so the same item can become
  // drawable or stop being so when the root changes.
  return geometry_.canDrawItem(item, level, totalSize_);
}

bool RadialController::FillSectorPath(QPainterPath& path, int level, double start, double delta, float) const {
  // The path is appended to and not cleared first, so a caller can gather several sectors in one.
  // The last argument is ignored, and the result is true for any input.
  geometry_.appendSectorPath(path, level, start, delta);
  return true;
}

// Chooses the folder that bounds the sum and leaves the summing to SectorPlacement. A null
// topParent gives a null bound. The diagram's own root is taken directly, without a walk; any
// other parent is looked for among the item and its ancestors, and if none matches the bound stays
// null.
int64_t RadialController::getPrevSizesOfItem(const FileSystemItem* item, const VolumeFolderProtocol* topParent) const {
  const FileSystemItem* rootNode = topParent && topParent == root_.protocol().get() ? root_.folder() : nullptr;
  if (topParent && !rootNode) {
    for (const FileSystemItem* node = item; node; node = node->getParent()) {
      // The walk goes on after a match, so if several nodes answer to topParent the outermost one
      // is used.
      if (topParent->isMe(node)) rootNode = node;
    }
  }
  return SectorPlacement::getPrevSizesOfItem(item, rootNode);
}

// Brings the stored angles and rings of the selection into line with the current root, total size
// and geometry. It is needed after any of these change, because each selected sector keeps its own
// copies.
void RadialController::recacSelItemsParameters() {
  // One SiblingOffsets serves the whole pass and ends with it, so nothing it holds can outlast a
  // change in the tree.
  SiblingOffsets offsets;
  const SectorPlacement placement(geometry_, totalSize_, root_, &offsets);
  for (SelectedSectors::Sector& sector : selectedSectors_) {
    sector.angle = placement.startOf(sector.item);
    // When no ring is found below the root, the sector keeps its former ring although its angle
    // has just been replaced.
    if (const std::optional<int> ring = SectorPlacement::ringBelow(sector.item, root_.folder())) sector.ring = *ring;
  }
}

// ---------------------------------------------------------------- Drawing

void RadialController::DrawRadialSructure(QPainter& painter, const QRectF&) { layers_->DrawRadialSructure(painter); }

void RadialController::DrawRadialSructure(QImage& image, int bands) { layers_->DrawRadialSructure(image, bands); }

void RadialController::DrawSelectionLayer(QPainter& painter) { layers_->DrawSelectionLayer(painter); }

bool RadialController::DrawFocusItem(QPainter& painter) { return layers_->DrawFocusItem(painter); }

bool RadialController::DrawSelectedItem(QPainter& painter) { return layers_->DrawSelectedItem(painter); }

int64_t RadialController::getUnscannedScanningVolumeSize() const { return layers_->getUnscannedScanningVolumeSize(); }

// ---------------------------------------------------------------- Pointing

SectorHitTest RadialController::hitTest() const {
  // Made anew for each call from the geometry, size, root and scanning flag of that moment, so
  // there is no stored hit test to refresh when one of them changes.
  return SectorHitTest({geometry_, totalSize_, root_, isSelectedScanningRoot()});
}

SectorHitTest::Hit RadialController::getItemByPoint(QPointF point) const { return hitTest().getItemByPoint(point); }

QRectF RadialController::getBoundsOfItem(const DiagramObject& object, int level, double start) const {
  // Without a root there is nothing to measure, and the result is an empty rectangle.
  if (!root_) return {};
  return hitTest().getBoundsOfItem(object, level, start);
}

bool RadialController::OperateMousePoint(QPointF point, QRectF* drawRect) {
  return pointing_->OperateMousePoint(point, drawRect);
}

bool RadialController::OperateMouseMoveByPoint(QPointF point, QRectF* drawRect) {
  return pointing_->OperateMouseMoveByPoint(point, drawRect);
}

void RadialController::operateMouseMoveFromRadialView(QPointF pointInView) {
  pointing_->operateMouseMoveFromRadialView(pointInView);
}

// Depends on the object alone, not on the controller's root or geometry.
bool RadialController::isItemClickable(const DiagramObject& object) { return SectorPointing::isItemClickable(object); }

void RadialController::ShowToolTipforItem(const DiagramObject& object, QPointF screenPoint, float distance) {
  pointing_->ShowToolTipforItem(object, screenPoint, distance);
}

std::optional<QPointF> RadialController::getRightPointerOfItemSector(const FileSystemItem* item) const {
  return SectorPlacement(geometry_, totalSize_, root_).getRightPointerOfItemSector(item);
}

FileSystemItem* RadialController::getItemByFilePath(const QByteArray& path) const {
  return pointing_->getItemByFilePath(path);
}

void RadialController::hidePanel() { pointing_->hidePanel(); }

bool RadialController::isReviewWindowVisible() const {
  auto list = collection();
  // Without a collection the window counts as not visible.
  return list && list->isReviewWindowVisible();
}

std::optional<QPointF> RadialController::pointerLocationInView() const { return pointing_->pointerLocationInView(); }

bool RadialController::liesInView(QPointF point) const { return pointing_->liesInView(point); }

QPointF RadialController::toScreen(QPointF pointInView) const { return pointing_->toScreen(pointInView); }

void RadialController::setPanelController(std::weak_ptr<HoverInfoPanel> panel) {
  pointing_->setPanelController(std::move(panel));
}

void RadialController::setPointerLocator(PointerLocator locator) { pointing_->setPointerLocator(std::move(locator)); }

// ---------------------------------------------------------------- Scan-time growth

bool RadialController::fillSectorItem(SectorItem& record, const DiagramObject& object) const {
  return SectorPlacement(geometry_, totalSize_, root_).fillSectorItem(record, object);
}

void RadialController::UpdateRadialStructureDuringProcessByRoot(const FileSystemItem* scanRoot) {
  scanGrowth_->UpdateRadialStructureDuringProcessByRoot(scanRoot);
}

void RadialController::StartAnimation() { scanGrowth_->StartAnimation(); }

void RadialController::StopAnimation() { scanGrowth_->StopAnimation(); }

void RadialController::SuspendAnimation() { scanGrowth_->SuspendAnimation(); }

void RadialController::ResumeAnimation() { scanGrowth_->ResumeAnimation(); }

// Ends the current animation, if there is one. A running one delivers its final update at 1.0 and
// its stop call before this returns; one that has finished or was not started makes no calls.
void RadialController::releaseRDAnimation() {
  // The member is emptied before stopping, because the stop call may come back here or set a new
  // animation. A nested release then finds nothing to stop, and a new animation is not
  // overwritten. The local pointer keeps the old one alive until stopAnimation returns.
  std::shared_ptr<RDAnimation> animation = std::move(animation_);
  if (animation) animation->stopAnimation();
}

// ---------------------------------------------------------------- The file lists

void RadialController::selectItems(const std::vector<FileSystemItem*>& items,
                                   const DiagramFolderBrowser* fromController) {
  listPush_->selectItems(items, fromController);
}

void RadialController::selectItems(const std::vector<FileSystemItem*>& items,
                                   const BiggestFilesController* fromController) {
  // The sender's type picks the overload, so the helper can tell the biggest-files list from the
  // folder browser.
  listPush_->selectItems(items, fromController);
}

void RadialController::setHiliteOnRadial(FileSystemItem* item) { listPush_->setHiliteOnRadial(item); }

// Returns a reference, not a copy; copy the item if it has to survive a later change of the
// highlight.
const ItemRef& RadialController::highlightedFileSystemItem() const { return listPush_->highlightedFileSystemItem(); }

void RadialController::hideSelectionDuringLiveResize() { listPush_->hideSelectionDuringLiveResize(); }

void RadialController::showSelectionAfterLiveResize() { listPush_->showSelectionAfterLiveResize(); }

bool RadialController::isLiveResizing() const { return listPush_->isLiveResizing(); }

// Runs the work once after the delay, through scheduler_ if one is set and otherwise through a Qt
// timer. The timer is tied to the application object and not to the controller, so it still fires
// after the controller is gone: work that uses the controller should hold it weakly.
void RadialController::scheduleOnMainQueue(double seconds, std::function<void()> work) {
  if (scheduler_) {
    scheduler_(seconds, std::move(work));
    return;
  }
  // Qt counts in whole milliseconds and the cast drops the fraction: 0.25 s becomes 250, and
  // 0.0004 s becomes 0, which runs on the next pass of the event loop.
  QTimer::singleShot(static_cast<int>(seconds * 1000.0), QCoreApplication::instance(), std::move(work));
}

// ---------------------------------------------------------------- Redrawing

void RadialController::setNeedsDisplayRadialViewandSelection() {
  // Requests a repaint of the whole view, exactly as updateRadialView does; without a view the
  // request is dropped.
  if (view_) view_->setNeedsDisplay();
}

void RadialController::updateRadialView() {
  if (view_) view_->setNeedsDisplay();
}

void RadialController::updateAddedItemsToCollection(const QList<QByteArray>& paths) {
  collectionMarks_->updateAddedItemsToCollection(paths);
}

void RadialController::updateRemovedItemsInCollection(const QList<QByteArray>& paths) {
  collectionMarks_->updateRemovedItemsInCollection(paths);
}

// ---------------------------------------------------------------- The cut animation

bool RadialController::updateAllAfterRemovingFiles(const QList<QByteArray>& paths) {
  return cutAnimation_->updateAllAfterRemovingFiles(paths);
}

bool RadialController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                                   const QByteArray& destinationFolder) {
  return cutAnimation_->updateAllAfterCreatingFiles(items, destinationFolder);
}

void RadialController::startCutAnimation() { cutAnimation_->startCutAnimation(); }

void RadialController::updateCutAnimationValue(float value) { cutAnimation_->updateCutAnimationValue(value); }

void RadialController::stopCutAnimation() { cutAnimation_->stopCutAnimation(); }

// Passed on by reference from the runner, like addingItems below; copy the vector before any step
// that may change the runner's lists.
const std::vector<ItemRef>& RadialController::removingItems() const { return cutAnimation_->removingItems(); }

const std::vector<ItemRef>& RadialController::addingItems() const { return cutAnimation_->addingItems(); }

const std::shared_ptr<RecoveryResultObject>& RadialController::recoveryResultObject() const {
  return cutAnimation_->recoveryResultObject();
}

// Sets the pace of the cut animation. The clock given to the constructor is a separate one and
// goes to AnimController.
void RadialController::setCutAnimationTiming(Clock clock, FrameSleep sleep) {
  cutAnimation_->setTiming(std::move(clock), std::move(sleep));
}

// ---------------------------------------------------------------- Dragging a sector out

std::optional<RadialController::DragFileInfo> RadialController::dragFileInfoByPoint(QPointF point) const {
  return sectorDrag_->dragFileInfoByPoint(point);
}

bool RadialController::getDragFileInfoByPoint(QPointF point, QString* filePath, bool* isRemovable) const {
  return sectorDrag_->getDragFileInfoByPoint(point, filePath, isRemovable);
}

bool RadialController::dragFromDiagramByPoint(QPointF point) { return sectorDrag_->dragFromDiagramByPoint(point); }

void RadialController::draggedImageEnded(Qt::DropAction operation) { sectorDrag_->draggedImageEnded(operation); }

// ---------------------------------------------------------------- Drilling

void RadialController::startRDAnimation(std::function<void(RadialController&, float)> update,
                                        std::function<void(RadialController&)> stop) {
  // The previous animation ends completely, stop call included, before the new one exists, so its
  // stop step cannot touch the new animation.
  releaseRDAnimation();
  // animation_ belongs to the controller and its callbacks would own the controller in turn, so a
  // strong capture would keep both alive for good.
  const std::weak_ptr<RadialController> weak = weak_from_this();
  // Creates a one-second animation but does not start its frames; those begin with
  // RDAnimation::startAnimation.
  animation_ = RDAnimation::initWithDuration(
      1.0, RDAnimation::Curve::easeInOut,
      [weak, update](float value) {
        // The locked pointer also keeps the controller alive until the update step returns.
        if (auto self = weak.lock()) update(*self, value);
      },
      [weak, stop] {
        if (auto self = weak.lock()) stop(*self);
      });
  // Runs after animation_ is set, so code called from here already finds the new animation in
  // place.
  if (animationStarted_) animationStarted_(animation_);
}

void RadialController::startDrillInAnumation(FolderSystemItem* folder) {
  if (!folder) return;
  // The folder is taken to lie on level 1, and its start angle is worked out from the current
  // root. For a folder on another level, call startDrillInAnimation with that level and angle.
  startDrillInAnimation(folder, 1, SectorPlacement(geometry_, totalSize_, root_).startOf(folder));
}

void RadialController::startDrillInAnimation(FolderSystemItem* folder, int level, double start) {
  drill_->startDrillInAnimation(folder, level, start);
}

void RadialController::startDrillOutAnimation(FolderSystemItem* folder) { drill_->startDrillOutAnimation(folder); }

void RadialController::updateDrillAnimationValue(float value) { drill_->updateDrillAnimationValue(value); }

void RadialController::stopDrillAnimation() { drill_->stopDrillAnimation(); }

bool RadialController::isDrillAnimating() const { return drill_->isDrillAnimating(); }

void RadialController::drawDrillAnimation(QPainter& painter) {
  // Draws nothing unless a drill is under way. The empty rectangle does no harm, because
  // DrawRadialSructure ignores that argument.
  if (isDrillAnimating()) DrawRadialSructure(painter, QRectF());
}

// ---------------------------------------------------------------- Free-space sector

void RadialController::setDrawFreeSector() { freeSector_->setDrawFreeSector(); }

void RadialController::updateFreeSectorAnimationValue(float value) {
  freeSector_->updateFreeSectorAnimationValue(value);
}

void RadialController::stopFreeSectorAnimation() { freeSector_->stopFreeSectorAnimation(); }

// ---------------------------------------------------------------- Clicks and rotation

void RadialController::setDragSource(std::weak_ptr<DiagramDragSource> source) {
  // awakeFromNib sets the controller itself as the source, so another source has to be set after
  // it or it is replaced.
  clicks_->setDragSource(std::move(source));
}

bool RadialController::LMouseDown(QPointF point) { return clicks_->LMouseDown(point); }

bool RadialController::LMouseDragged(QPointF point) { return clicks_->LMouseDragged(point); }

bool RadialController::LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers) {
  return clicks_->LMouseClick(point, modifiers);
}

void RadialController::didChangeDraggingState(bool dragging) {
  // The list learns of a drag only through this call, so a start reported with true needs a
  // matching false at the end.
  if (auto list = collection()) list->setIsDragging(dragging);
}

// ---------------------------------------------------------------- The file manager

void RadialController::setQuickLookOpener(QuickLookOpener opener) {
  fileManager_->setQuickLookOpener(std::move(opener));
}

void RadialController::setQuickLookVisibility(QuickLookVisibility visible) {
  fileManager_->setQuickLookVisibility(std::move(visible));
}

std::optional<QByteArray> RadialController::getFullPathForObject(const DiagramObject& object) const {
  return fileManager_->getFullPathForObject(object);
}

void RadialController::openFileItemsInFinder(const std::optional<std::vector<DiagramObject>>& objects) {
  // The optional is handed on unchanged, which keeps an absent list distinct from an empty one for
  // the helper.
  fileManager_->openFileItemsInFinder(objects);
}

void RadialController::openFileItemsInFinder(const QStringList& paths) { fileManager_->openFileItemsInFinder(paths); }

void RadialController::openItemInfoInFinder(const std::optional<std::vector<DiagramObject>>& objects) {
  fileManager_->openItemInfoInFinder(objects);
}

void RadialController::openItemInfoInFinder(const QStringList& paths) { fileManager_->openItemInfoInFinder(paths); }

void RadialController::openQuickLookInFinder(const std::vector<DiagramObject>& objects) {
  fileManager_->openQuickLookInFinder(objects);
}

void RadialController::openQuickLookInFinderIfVisible(const std::vector<DiagramObject>& objects) {
  fileManager_->openQuickLookInFinderIfVisible(objects);
}

// ---------------------------------------------------------------- Menu commands

void RadialController::copy() { commands_->copy(); }

bool RadialController::appMainWindowWithHandle(QKeyEvent* event) {
  // A null event counts as not handled; the test has to come first because the event is passed on
  // by reference.
  return event && commands_->appMainWindowWithHandle(*event);
}

void RadialController::startScanRootVolume() {
  // Like the scan commands that follow, this is dropped without any report when the tree
  // controller is gone, so a caller cannot tell from the call whether a scan began.
  if (auto controller = treeController()) controller->startScanRootVolume();
}

void RadialController::startScanHomeFolder() {
  if (auto controller = treeController()) controller->startHomeFolder();
}

void RadialController::startSoftScanHomeFolder(bool soft) {
  if (auto controller = treeController()) controller->softStartHomeFolder(soft);
}

void RadialController::addFoldersAndScanFirst(const std::vector<QByteArray>& paths) {
  if (auto controller = treeController()) controller->addFoldersAndScanFirst(paths);
}
