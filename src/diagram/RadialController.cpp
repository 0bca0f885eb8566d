#include "diagram/RadialController.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagram/AnimController.h"
#include "diagram/BandedPainting.h"
#include "diagram/DiagramAnimLayer.h"
#include "diagram/DiagramCollection.h"
#include "diagram/DiagramCommands.h"
#include "diagram/DiagramDragSource.h"
#include "diagram/DiagramFolderBrowser.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramStateStore.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/DrillPainter.h"
#include "diagram/FlashingStateLabel.h"
#include "diagram/HoverInfoPanel.h"
#include "diagram/HoverTexts.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialView.h"
#include "diagram/RingCounter.h"
#include "diagram/RootDiscPainter.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPainter.h"
#include "diagram/SectorPlacement.h"
#include "diagram/SiblingOffsets.h"
#include "foundation/RateDialog.h"
#include "platform/MainThread.h"
#include "platform/SystemSoundPlayer.h"
#include "scan/BiggestFilesController.h"
#include "scan/FolderPathSearch.h"
#include "scan/PurgeableSpaceCleaner.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/SpecialSystemItem.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeSystemItem.h"
#include "uikit/FinderReveal.h"

namespace {

constexpr float kHoverDistance = 14.0f;
constexpr double kRedrawMargin = 0.25;
constexpr int kPanelFadeMilliseconds = 250;
constexpr double kPanelShownOpacity = 0.9999;

}  // namespace

RadialController::RadialController(Clock clock)
    : pointedSector_(std::make_shared<SectorItem>()),
      animController_(clock ? std::make_unique<AnimController>(std::move(clock)) : std::make_unique<AnimController>()),
      commands_(std::make_unique<DiagramCommands>(*this)) {
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
}

RadialController::~RadialController() {
  releaseRDAnimation();
  selectedSectors_.clear();
}

void RadialController::awakeFromNib() {
  isLiveResizing_ = false;
  setUpPurgeableSpaceCleaner();
  if (auto list = collection()) list->setCurrentOperationListener(weak_from_this());
  if (auto pane = rightPane()) pane->setListener(weak_from_this());
  setUpContextMenu();

  saturationMin_ = 0.9;
  saturationMax_ = 1.0;
  saturationDelta_ = 0.1;
  SectorColors::FillSaturationLevels(static_cast<float>(saturationMin_), static_cast<float>(saturationMax_));
  brightnessMin_ = 1.0;
  brightnessMax_ = 1.0;
  brightnessDelta_ = 0.0;
  SectorColors::FillBrightnessLevels(static_cast<float>(brightnessMin_), static_cast<float>(brightnessMax_));
  drawAlpha_ = 1.0f;

  geometry_.setFrame(QPointF(0.0, 0.0), 0.0f);
  geometry_.setSubLevels(0);
  if (!root_) {
    totalSize_ = 0;
    fullRatio_ = 1.0;
    drawFreeSector_ = false;
  }
  selectedSectors_.clear();
  pointedSector_ = std::make_shared<SectorItem>();
  releaseRDAnimation();
  drillAnimating_ = 0;
  if (view_) initRadialParameters(view_->rect());
  setUpDragSource();
  givePurgeableSpaceCleanerItsWindow();
}

void RadialController::setTreeController(std::weak_ptr<DiagramTreeController> controller) {
  treeController_ = std::move(controller);
}

void RadialController::setView(RadialView* view) {
  view_ = view;
  if (view_) initRadialParameters(view_->rect());
}

void RadialController::viewFrameChanged(const QWidget* view) {
  if (!view_ || view != view_) return;
  initRadialParameters(view_->rect());
}

// ---------------------------------------------------------------- Root

void RadialController::setRoot(std::shared_ptr<VolumeFolderProtocol> root, bool setAnyway, bool withRedraw) {
  startObservingPurgeableSpaceOf(root.get());
  if (auto pane = rightPane()) pane->setListener(weak_from_this());
  DiagramRoot next(std::move(root));
  if (next.sameAs(root_) && !setAnyway) return;
  if (isDrillAnimating() && setAnyway) releaseRDAnimation();
  root_ = std::move(next);
  if (auto store = stateSaverManager_.lock()) store->saveRoot(root_.protocol());
  if (auto pane = rightPane()) pane->updatePathWithRoot(root_.protocol());
  ReinitRootParams();
  if (withRedraw) setNeedsDisplayRadialViewandSelection();
  if (auto list = collection()) list->updateState();
}

void RadialController::ReinitRootParams() {
  if (root_) {
    drawFreeSector_ = root_->getUseFreeSector();
    totalSize_ = root_->getTheSize();
    auto animView = animView_.lock();
    if (isSelectedScanningRoot()) {
      totalSize_ = root_->getOccSize();
      if (animView) animView->showScanningAnimation(true);
      showPanelsForScanning(true);
      if (animView) animView->RecalcAnimationParameters();
    } else {
      if (animView) animView->showScanningAnimation(false);
      showPanelsForScanning(false);
    }
    if (view_) view_->setNeedsDisplaySelection();
    fullRatio_ = drawFreeSector_ ? root_->getFullRatio() : 1.0;
    initCountOfSublevels(0);
  }
  applyRootForLists();
  pointedSector_->cleanSector();
  selectedSectors_.clear();
  if (const std::optional<QPointF> pointer = pointerLocationInView()) OperateMouseMoveByPoint(*pointer, nullptr);
  if (highlightedFileSystemItem_) setHiliteOnRadial(highlightedFileSystemItem_.get());
}

void RadialController::applyRootForLists() {
  auto pane = rightPane();
  if (!pane) return;
  FolderSystemItem* node = root_.folder();
  auto store = stateSaverManager_.lock();
  pane->setRoot(node, store ? store->getStateObjectForRoot(node) : nullptr);
}

void RadialController::volumeWasRemoved(const QByteArray& path) {
  if (root_ && root_->getFullPath() == path) setRoot(nullptr);
}

std::optional<QByteArray> RadialController::getProcessingVol() const {
  auto controller = treeController();
  return controller ? controller->getProcessingVol() : std::nullopt;
}

bool RadialController::isProcessingVolume() const {
  auto controller = treeController();
  return controller && controller->isProcessing();
}

bool RadialController::isSelectedScanningRoot() const {
  if (!root_) return false;
  const std::optional<QByteArray> scanning = getProcessingVol();
  return scanning && *scanning == root_->getFullPath();
}

void RadialController::showPanelsForScanning(bool scanning) {
  if (!bgPanel_) return;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bgPanel_->graphicsEffect());
  if (!effect) {
    effect = new QGraphicsOpacityEffect(bgPanel_);
    effect->setOpacity(kPanelShownOpacity);
    bgPanel_->setGraphicsEffect(effect);
  }
  const double target = scanning ? 0.0 : kPanelShownOpacity;
  if (effect->opacity() == target) return;
  auto* fade = new QPropertyAnimation(effect, "opacity", effect);
  fade->setDuration(kPanelFadeMilliseconds);
  fade->setEndValue(target);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void RadialController::cleanSelectedItems() { selectedSectors_.clear(); }

// ---------------------------------------------------------------- Right pane

std::shared_ptr<DiagramRightPane> RadialController::rightPane() const {
  auto controller = treeController();
  return controller ? controller->noScannedStateController() : nullptr;
}

std::shared_ptr<DiagramCollection> RadialController::collection() const {
  auto controller = treeController();
  return controller ? controller->getCollection() : nullptr;
}

std::shared_ptr<DiagramFolderBrowser> RadialController::outlineListController() const {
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
  if (root_ && !root_->isScanned()) startScanFolder(root_->getFullPath());
}

void RadialController::onPathComponentPressedWithUrl(const QUrl& url) {
  if (!root_) return;
  const QByteArray path = QFile::encodeName(url.toLocalFile());
  for (FolderSystemItem* folder = root_->getParent(); folder; folder = folder->getParent()) {
    if (!folder->isPack() && folder->getFullPath() == path) {
      startDrillOutAnimation(folder);
      return;
    }
  }
}

// ---------------------------------------------------------------- Listeners

int RadialController::contextMenuContollerGetScanningState() const {
  auto controller = treeController();
  return controller ? controller->scanningStateObserverState() : 0;
}

DiagramObject RadialController::contextMenuContollerGetCurrentPointedItem() const {
  const DiagramObject& pointed = pointedSector_->m_pItem();
  return pointed.isMarker() ? DiagramObject() : pointed;
}

void RadialController::contextMenuControllerDidClose() {
  if (const std::optional<QPointF> pointer = pointerLocationInView()) operateMouseMoveFromRadialView(*pointer);
}

SpecialSystemItem* RadialController::purgeableSpaceCleanerRequestItemForSelectedVolume() const {
  FolderSystemItem* node = root_.folder();
  if (!node || !node->isVol()) return nullptr;
  return static_cast<VolumeSystemItem*>(node)->purgeableSpaceItem();
}

void RadialController::purgeableSpaceCleanerStateChanged(bool running) {
  if (auto label = freeingUpPurgeableSpaceLabel_.lock()) label->setHidden(!running);
  if (!running) configureFreeingUpPurgeableSpaceLabelWith(0);
}

void RadialController::doCollectionDidChangeOperationStateTo(int state) {
  configureFreeingUpPurgeableSpaceLabelWith(state);
}

void RadialController::onCollectionWillShowReviewWindow() { hidePanel(); }

void RadialController::configureFreeingUpPurgeableSpaceLabelWith(int state) {
  const auto label = freeingUpPurgeableSpaceLabel_.lock();
  const int previous = label ? label->currentState() : operationState_;
  operationState_ = state;
  if (label) label->configureWith(state);
  // A copy, move or removal that just ended may have changed the purgeable
  // space of the root's volume.
  FolderSystemItem* node = root_.folder();
  if (purgeableSC_ && node && PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(previous, state)) {
    purgeableSC_->updateValueFor(node);
  }
}

// ---------------------------------------------------------------- Geometry

void RadialController::initRadialParameters(const QRectF& bounds) {
  const QPointF center = geometry_.center();
  const float radius = geometry_.fullRadius();
  const int rings = geometry_.subLevels();
  geometry_.initRadialParameters(bounds);
  initCountOfSublevels(0);
  if (geometry_.center() != center || geometry_.fullRadius() != radius || geometry_.subLevels() != rings) {
    updateRadialView();
  }
}

void RadialController::initCountOfSublevels(int) {
  RingCounter(geometry_, totalSize_).initCountOfSublevels(root_, animController_.get());
}

int RadialController::getMaxVisibleSublevelByMaxSizes(const int64_t* maxSizes) {
  return RingCounter(geometry_, totalSize_).getMaxVisibleSublevelByMaxSizes(maxSizes);
}

int RadialController::getMaxVisibleSublevelOfItem(const FolderSystemItem* folder, int level) {
  return RingCounter(geometry_, totalSize_).getMaxVisibleSublevelOfItem(folder, level);
}

bool RadialController::CanDrawItem(const FileSystemItem* item, int level) const {
  return geometry_.canDrawItem(item, level, totalSize_);
}

bool RadialController::FillSectorPath(QPainterPath& path, int level, double start, double delta, float) const {
  geometry_.appendSectorPath(path, level, start, delta);
  return true;
}

int64_t RadialController::getPrevSizesOfItem(const FileSystemItem* item, const VolumeFolderProtocol* topParent) const {
  const FileSystemItem* rootNode = topParent && topParent == root_.protocol().get() ? root_.folder() : nullptr;
  if (topParent && !rootNode) {
    for (const FileSystemItem* node = item; node; node = node->getParent()) {
      if (topParent->isMe(node)) rootNode = node;
    }
  }
  return SectorPlacement::getPrevSizesOfItem(item, rootNode);
}

void RadialController::recacSelItemsParameters() {
  SiblingOffsets offsets;
  const SectorPlacement placement(geometry_, totalSize_, root_, &offsets);
  for (SelectedSectors::Sector& sector : selectedSectors_) {
    sector.angle = placement.startOf(sector.item);
    if (const std::optional<int> ring = SectorPlacement::ringBelow(sector.item, root_.folder())) sector.ring = *ring;
  }
}

// ---------------------------------------------------------------- Drawing

void RadialController::DrawRadialSructure(QPainter& painter, const QRectF&) {
  if (!root_) return;
  const QPaintDevice* device = painter.device();
  ensureDrillBackdrop(QSize(device->width(), device->height()) * device->devicePixelRatioF(),
                      device->devicePixelRatioF(), 1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawRingLayer(painter, pointedSector_.get());
  drawDiscLayer(painter);
  painter.restore();
}

void RadialController::DrawRadialSructure(QImage& image, int bands) {
  if (!root_) return;
  ensureDrillBackdrop(image.size(), image.devicePixelRatio(), bands);
  // Only the first band keeps the pointed sector in step with the tree.
  BandedPainting::paint(image, bands, [this](QPainter& painter, int band) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawRingLayer(painter, band == 0 ? pointedSector_.get() : nullptr);
  });
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawDiscLayer(painter);
}

void RadialController::drawRingLayer(QPainter& painter, SectorItem* pointed) {
  if (isDrillAnimating()) {
    drawDrillingRings(painter);
  } else {
    drawRings(painter, drawAlpha_, pointed);
  }
}

void RadialController::drawDiscLayer(QPainter& painter) {
  if (isDrillAnimating()) {
    drawDrillingLabel(painter);
    return;
  }
  RootDiscPainter disc(painter, {geometry_, totalSize_, drawAlpha_, root_, isSelectedScanningRoot(),
                                 getUnscannedScanningVolumeSize()});
  disc.DrawRoot();
  disc.DrawRootLabel();
}

void RadialController::drawRings(QPainter& painter, float alpha, SectorItem* pointed) {
  if (root_.isNotScanned()) {
    SectorPainter rings(painter, {geometry_, totalSize_, alpha, root_->isNotScannedFolder(), nullptr});
    rings.DrawNotScannedSectors(*root_.protocol());
    return;
  }
  double end = 0.0;
  SectorPainter rings(painter, {geometry_, totalSize_, alpha, false, pointed});
  if (totalSize_ >= 1 && root_.folder()) {
    end = rings.DrawChildrenOf(root_.folder(), 1, 0.0, root_->isTopCollected(), root_->isTopHiddenFlag(),
                               root_->isTopTrashFlag());
  }
  if (isSelectedScanningRoot() && root_->isVol()) {
    rings.DrawItemWithSubLevel(1, end, 1.0 - end, SectorColorFlag::occupiedSpace);
  } else if (const double used = hitTest().usedShareOfScannedVolume(); used < 1.0) {
    // The free space of a scanned volume stands beside the rings, as it
    // does before the scan.
    rings.DrawItemWithSubLevel(1, used, 1.0 - used, SectorColorFlag::freeSpace);
  }
}

void RadialController::DrawSelectionLayer(QPainter& painter) {
  // The marks would lag behind the moving panel while it is resized.
  if (isDrillAnimating() || isLiveResizing_) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  DrawFocusItem(painter);
  DrawSelectedItem(painter);
  painter.restore();
}

bool RadialController::DrawFocusItem(QPainter& painter) {
  if (!root_) return false;
  RootDiscPainter disc(painter, {geometry_, totalSize_, drawAlpha_, root_, isSelectedScanningRoot(),
                                 getUnscannedScanningVolumeSize()});
  return disc.DrawFocusItem(*pointedSector_);
}

bool RadialController::DrawSelectedItem(QPainter& painter) {
  if (!root_) return false;
  RootDiscPainter disc(painter, {geometry_, totalSize_, drawAlpha_, root_, isSelectedScanningRoot(),
                                 getUnscannedScanningVolumeSize()});
  return disc.DrawSelectedItem(selectedSectors_);
}

int64_t RadialController::getUnscannedScanningVolumeSize() const {
  if (!root_) return 0;
  return std::max<int64_t>(root_->getOccSize() - root_->getChildrenCountedSize(), 0);
}

// ---------------------------------------------------------------- Pointing

SectorHitTest RadialController::hitTest() const {
  return SectorHitTest({geometry_, totalSize_, root_, isSelectedScanningRoot()});
}

SectorHitTest::Hit RadialController::getItemByPoint(QPointF point) const { return hitTest().getItemByPoint(point); }

QRectF RadialController::getBoundsOfItem(const DiagramObject& object, int level, double start) const {
  if (!root_) return {};
  return hitTest().getBoundsOfItem(object, level, start);
}

bool RadialController::OperateMousePoint(QPointF point, QRectF* drawRect) {
  const SectorHitTest::Hit hit = getItemByPoint(point);
  bool changed = false;
  SectorItem& pointed = *pointedSector_;
  if (!(hit.object == pointed.m_pItem() && hit.start == pointed.m_dSkAngle())) {
    const bool hadItem = static_cast<bool>(pointed.m_pItem());
    QRectF bounds;
    if (drawRect && hadItem) bounds = getBoundsOfItem(pointed.m_pItem(), pointed.m_nSubLevel(), pointed.m_dSkAngle());
    if (drawRect && hit.object) {
      const QRectF fresh = getBoundsOfItem(hit.object, hit.level, hit.start);
      bounds = hadItem ? bounds.united(fresh) : fresh;
    }
    pointed.setM_pItem(hit.object);
    pointed.setM_nSubLevel(hit.level);
    pointed.setM_dSkAngle(hit.start);
    // The pointed sector's stroke and glow reach beyond its outline.
    const double grow = kRedrawMargin + RootDiscPainter::focusReach();
    if (drawRect) *drawRect = bounds.adjusted(-grow, -grow, grow, grow);
    changed = static_cast<bool>(hit.object) || hadItem;
  }
  const std::optional<QPointF> pointer = pointerLocationInView();
  if (pointer && liesInView(*pointer)) {
    ShowToolTipforItem(pointed.m_pItem(), toScreen(*pointer), kHoverDistance);
  } else {
    hidePanel();
  }
  return changed;
}

bool RadialController::OperateMouseMoveByPoint(QPointF point, QRectF* drawRect) {
  if (isReviewWindowVisible()) return false;
  const DiagramObject before = pointedSector_->m_pItem();
  const bool changed = OperateMousePoint(point, drawRect);
  const DiagramObject& now = pointedSector_->m_pItem();
  if (changed && now && !(now == before) && RateDialog::playSoundBySelection()) playPointingSound(now);
  return changed;
}

void RadialController::playPointingSound(const DiagramObject& object) const {
  if (auto player = SystemSoundPlayer::shared()) {
    player->playSystemSound(isItemClickable(object) ? QStringLiteral("Pop") : QStringLiteral("Tink"));
  }
}

void RadialController::operateMouseMoveFromRadialView(QPointF pointInView) {
  if (isRDAnimating()) return;
  QRectF changedRect;
  if (OperateMouseMoveByPoint(pointInView, &changedRect) && view_) view_->setNeedsDisplaySelection(changedRect);
}

bool RadialController::isItemClickable(const DiagramObject& object) {
  switch (object.kind()) {
    case DiagramObject::Kind::sidebarEntry:
    case DiagramObject::Kind::occupiedSpace:
      return true;
    case DiagramObject::Kind::treeItem: {
      const FileSystemItem* item = object.item();
      return (item->isDir() && !item->isPack()) || item->isUnscanned();
    }
    default:
      return false;
  }
}

void RadialController::ShowToolTipforItem(const DiagramObject& object, QPointF screenPoint, float distance) {
  auto panel = panelController_.lock();
  if (isReviewWindowVisible() || !RateDialog::showHintForSelectedItem()) {
    hidePanel();
    return;
  }
  if (!object) {
    if (!RateDialog::showRegularHint()) {
      hidePanel();
    } else if (panel) {
      panel->setFrameTopLeftPoint(screenPoint, distance);
      panel->setPathText(QStringLiteral("No selected item"), QStringLiteral(""), QByteArray(), QString());
    }
    return;
  }
  if (!panel) return;
  const HoverTexts::Sources sources{root_, getUnscannedScanningVolumeSize(), [this] { return unscannedItemsCount(); }};
  const std::optional<HoverText> texts = HoverTexts::forObject(object, sources);
  // The panel shows only with something to say about a pointed sector.
  if (!texts) {
    hidePanel();
    return;
  }
  // Placed before it is filled: filling shows it, and it must not show
  // first where it was last (or at the screen's corner).
  panel->setFrameTopLeftPoint(screenPoint, distance);
  panel->setPathText(texts->text, texts->size, texts->fullPath, texts->sizeCaption);
  panel->showPanel();
}

std::optional<int64_t> RadialController::unscannedItemsCount() const {
  auto browser = outlineListController();
  if (!browser) return std::nullopt;
  return browser->countOfUnscannedFiles() + browser->countOfUnscannedFolders();
}

std::optional<QPointF> RadialController::getRightPointerOfItemSector(const FileSystemItem* item) const {
  return SectorPlacement(geometry_, totalSize_, root_).getRightPointerOfItemSector(item);
}

FileSystemItem* RadialController::getItemByFilePath(const QByteArray& path) const {
  if (FileSystemItem* pointed = pointedSector_->m_pItem().item(); pointed && pointed->getFullPath() == path) {
    return pointed;
  }
  for (const SelectedSectors::Sector& sector : selectedSectors_) {
    if (sector.item->getFullPath() == path) return sector.item;
  }
  if (root_.folder()) return FolderPathSearch::getItemByFilePath(root_.folder(), path);
  if (root_.entry()) return root_.entry()->getItemByFilePath(path);
  return nullptr;
}

void RadialController::hidePanel() {
  if (auto panel = panelController_.lock()) panel->hidePanel();
}

bool RadialController::isReviewWindowVisible() const {
  auto list = collection();
  return list && list->isReviewWindowVisible();
}

std::optional<QPointF> RadialController::pointerLocationInView() const {
  if (pointerLocator_) return pointerLocator_();
  if (!view_) return std::nullopt;
  return QPointF(view_->mapFromGlobal(QCursor::pos()));
}

bool RadialController::liesInView(QPointF point) const {
  if (!view_) return pointerLocator_ != nullptr;
  return QRectF(view_->rect()).contains(point);
}

QPointF RadialController::toScreen(QPointF pointInView) const {
  return view_ ? QPointF(view_->mapToGlobal(pointInView)) : pointInView;
}

// ---------------------------------------------------------------- Scan-time growth

bool RadialController::fillSectorItem(SectorItem& record, const DiagramObject& object) const {
  return SectorPlacement(geometry_, totalSize_, root_).fillSectorItem(record, object);
}

void RadialController::UpdateRadialStructureDuringProcessByRoot(const FileSystemItem* scanRoot) {
  if (!root_ || !root_.folder() || root_.folder() != scanRoot) return;
  totalSize_ = std::max(totalSize_, scanRoot->gettotalsize());
  initCountOfSublevels(0);
  if (view_) view_->setNeedsDisplayGrowing();
  const std::optional<QPointF> pointer = pointerLocationInView();
  if (pointer && liesInView(*pointer)) {
    OperateMousePoint(*pointer, nullptr);
  } else if (const FileSystemItem* item = pointedSector_->m_pItem().item()) {
    if (const std::optional<QPointF> anchor = getRightPointerOfItemSector(item)) {
      ShowToolTipforItem(pointedSector_->m_pItem(), toScreen(*anchor), 0.0f);
    }
  }
  if (auto browser = outlineListController()) browser->updateDuringTheScanWithItem(root_.object());
}

void RadialController::StartAnimation() {
  isAnimating_ = true;
  animController_->initAnimation();
  if (auto animView = animView_.lock()) animView->StartAnimation();
  showPanelsForScanning(true);
}

void RadialController::StopAnimation() {
  if (auto animView = animView_.lock()) animView->StopAnimation();
  animController_->stopAnimation();
  isAnimating_ = false;
  showPanelsForScanning(false);
}

void RadialController::SuspendAnimation() {
  if (!isAnimating_) return;
  if (auto animView = animView_.lock()) animView->StopAnimation();
  showPanelsForScanning(false);
}

void RadialController::ResumeAnimation() {
  auto animView = animView_.lock();
  if (!isAnimating_ || (animView && animView->isHidden()) || !isSelectedScanningRoot()) return;
  if (animView) animView->StartAnimation();
  showPanelsForScanning(true);
}

void RadialController::releaseRDAnimation() {
  std::shared_ptr<RDAnimation> animation = std::move(animation_);
  if (animation) animation->stopAnimation();
}

// ---------------------------------------------------------------- The file lists

void RadialController::selectItems(const std::vector<FileSystemItem*>& items,
                                   const DiagramFolderBrowser* fromController) {
  if (fromController && fromController == outlineListController().get() && isSegmentOnScreen(0)) {
    selectListItems(items);
  }
}

void RadialController::selectItems(const std::vector<FileSystemItem*>& items,
                                   const BiggestFilesController* fromController) {
  if (fromController && fromController == biggestFilesController().get() && isSegmentOnScreen(1)) {
    selectListItems(items);
  }
}

bool RadialController::isSegmentOnScreen(int segment) const {
  const auto pane = rightPane();
  return pane && pane->selectedSegment() == segment;
}

void RadialController::selectListItems(const std::vector<FileSystemItem*>& items) {
  cleanSelectedItems();
  // One pass over each folder met, however many of its items are selected.
  SiblingOffsets offsets;
  const SectorPlacement placement(geometry_, totalSize_, root_, &offsets);
  selectedSectors_.reserve(items.size());
  // The items of a large selection are mostly not in the cache, and the
  // loop stalls on each one: the items a few steps ahead are fetched early.
  constexpr size_t kPrefetchAhead = 16;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kPrefetchAhead < items.size()) __builtin_prefetch(items[i + kPrefetchAhead]);
    FileSystemItem* item = items[i];
    if (!item || !item->getParent() || root_.isTreeNode(item)) continue;
    if (const std::optional<SectorPlacement::Place> place = placement.placeItem(item)) {
      selectedSectors_.add(item, place->angle, place->ring);
    }
  }
  if (view_) view_->setNeedsDisplaySelection();
}

void RadialController::setHiliteOnRadial(FileSystemItem* item) {
  highlightedFileSystemItem_ = ItemRef(item);
  if (isLiveResizing_) return;
  const DiagramObject object = DiagramObject::forItem(item);
  const bool filled = fillSectorItem(*pointedSector_, object);
  if (view_) view_->setNeedsDisplaySelection();
  if (object && filled && RateDialog::showHintForSelectedItem()) {
    if (const std::optional<QPointF> anchor = getRightPointerOfItemSector(item)) {
      ShowToolTipforItem(object, toScreen(*anchor), 0.0f);
    } else {
      hidePanel();
    }
    return;
  }
  hidePanel();
  retryHiliteLater();
}

void RadialController::retryHiliteLater() {
  // An item outside the shown root gets a sector once the diagram shows
  // it (a drill or a root change), so the hover keeps trying.
  scheduleOnMainQueue(kHiliteRetrySeconds, [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (!self || !self->highlightedFileSystemItem_ || self->pointedSector_->m_pItem()) return;
    self->setHiliteOnRadial(self->highlightedFileSystemItem_.get());
  });
}

void RadialController::scheduleOnMainQueue(double seconds, std::function<void()> work) {
  if (scheduler_) {
    scheduler_(seconds, std::move(work));
    return;
  }
  QTimer::singleShot(static_cast<int>(seconds * 1000.0), QCoreApplication::instance(), std::move(work));
}

void RadialController::hideSelectionDuringLiveResize() {
  isLiveResizing_ = true;
  hidePanel();
  if (view_) view_->setNeedsDisplaySelection();
}

void RadialController::showSelectionAfterLiveResize() {
  isLiveResizing_ = false;
  setHiliteOnRadial(highlightedFileSystemItem_.get());
  if (view_) view_->setNeedsDisplaySelection();
}

// ---------------------------------------------------------------- Redrawing

void RadialController::setNeedsDisplayRadialViewandSelection() {
  if (view_) view_->setNeedsDisplay();
}

void RadialController::updateRadialView() {
  if (view_) view_->setNeedsDisplay();
}

void RadialController::updateAddedItemsToCollection(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  if (auto tree = treeController()) tree->updateAddedItemsToCollection(paths);
  redrawCollectedMarks();
}

void RadialController::updateRemovedItemsInCollection(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  if (auto tree = treeController()) tree->updateRemovedItemsInCollection(paths);
  redrawCollectedMarks();
}

void RadialController::redrawCollectedMarks() {
  setNeedsDisplayRadialViewandSelection();
  if (auto biggest = biggestFilesController()) biggest->setViewNeedsDisplay(true);
}

// ---------------------------------------------------------------- Drilling

void RadialController::startRDAnimation(std::function<void(RadialController&, float)> update,
                                        std::function<void(RadialController&)> stop) {
  releaseRDAnimation();
  const std::weak_ptr<RadialController> weak = weak_from_this();
  animation_ = RDAnimation::initWithDuration(
      1.0, RDAnimation::Curve::easeInOut,
      [weak, update](float value) {
        if (auto self = weak.lock()) update(*self, value);
      },
      [weak, stop] {
        if (auto self = weak.lock()) stop(*self);
      });
}

void RadialController::startDrillInAnumation(FolderSystemItem* folder) {
  if (!folder) return;
  startDrillInAnimation(folder, 1, SectorPlacement(geometry_, totalSize_, root_).startOf(folder));
}

void RadialController::startDrillInAnimation(FolderSystemItem* folder, int level, double start) {
  if (!folder) return;
  startRDAnimation(&RadialController::updateDrillAnimationValue, &RadialController::stopDrillAnimation);
  drillAnimating_ = 1;
  drillProgress_ = 0.0;
  drillBackdrop_ = QImage();
  drillingRoot_ = DiagramObject::forItem(folder);
  drTotalSize_ = std::max<int64_t>(folder->getTheSize(), 1);
  drSubLevels_ = DrillPainter::drillingRingCount(geometry_, folder, drTotalSize_);
  drRootSubLevel_ = level;
  drRootSkAngle_ = start;
  const double mid = SizeRatio::of(getPrevSizesOfItem(folder, root_.protocol().get()), totalSize_) +
                     SizeRatio::of(folder->getOccSize(), totalSize_) * 0.5;
  drRootHueColor_ = SectorColors::hueForMidAngle(mid);
  pointedSector_->cleanSector();
  selectedSectors_.clear();
  animation_->startAnimation();
}

void RadialController::startDrillOutAnimation(FolderSystemItem* folder) {
  releaseRDAnimation();
  if (!folder) return;
  FolderSystemItem* current = root_.folder();
  const int levels = current && folder->gettotalsize() > 0 ? current->calcLevelsToParent(folder) : -1;
  if (levels < 1) {
    setRoot(ScannedFolderRoot::make(folder));
    return;
  }
  startRDAnimation(&RadialController::updateDrillAnimationValue, &RadialController::stopDrillAnimation);
  drillAnimating_ = 2;
  drillBackdrop_ = QImage();
  drRootSubLevel_ = levels;
  drillingRoot_ = DiagramObject::forItem(current);
  drTotalSize_ = current->getTheSize();
  drSubLevels_ = geometry_.subLevels();
  const int64_t parentSize = folder->getTheSize();
  drRootSkAngle_ = SizeRatio::of(SectorPlacement::getPrevSizesOfItem(current, folder), parentSize);
  drRootHueColor_ = SectorColors::hueForMidAngle(drRootSkAngle_ + SizeRatio::of(drTotalSize_, parentSize) * 0.5);
  setRoot(ScannedFolderRoot::make(folder), false, false);
  drillProgress_ = 0.0;
  animation_->startAnimation();
}

void RadialController::updateDrillAnimationValue(float value) {
  drillProgress_ = value;
  setNeedsDisplayRadialViewandSelection();
  if (view_) view_->displayIfNeeded();
}

void RadialController::stopDrillAnimation() {
  const int state = drillAnimating_;
  drillAnimating_ = 0;
  FileSystemItem* folder = drillingRoot_.item();
  if (state == 1 && folder && folder->isDir()) {
    setRoot(ScannedFolderRoot::make(static_cast<FolderSystemItem*>(folder)));
  } else {
    setNeedsDisplayRadialViewandSelection();
  }
  drillingRoot_ = DiagramObject();
  drillBackdrop_ = QImage();
  animation_.reset();
}

void RadialController::drawDrillAnimation(QPainter& painter) {
  if (isDrillAnimating()) DrawRadialSructure(painter, QRectF());
}

void RadialController::ensureDrillBackdrop(QSize pixels, qreal ratio, int bands) {
  if (!isDrillAnimating() || drillBackdrop_.size() == pixels) return;
  // The root's own diagram does not change during a drill: it is drawn
  // opaque once and faded as a whole, which also keeps translucent outlines
  // from being stroked sector by sector on every frame.
  drillBackdrop_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  drillBackdrop_.setDevicePixelRatio(ratio);
  drillBackdrop_.fill(Qt::transparent);
  BandedPainting::paint(drillBackdrop_, bands, [this](QPainter& painter, int) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (root_.folder() && totalSize_ >= 1) drawRings(painter, 1.0f, nullptr);
  });
  QPainter backdrop(&drillBackdrop_);
  backdrop.setRenderHint(QPainter::Antialiasing, true);
  RootDiscPainter disc(backdrop, {geometry_, totalSize_, 1.0f, root_, isSelectedScanningRoot(),
                                  getUnscannedScanningVolumeSize()});
  disc.DrawRoot();
  disc.DrawRootLabel();
}

float RadialController::drillFade() const {
  return static_cast<float>(drillAnimating_ == 1 ? 1.0 - drillProgress_ : drillProgress_);
}

void RadialController::drawDrillingRings(QPainter& painter) {
  auto* folder = static_cast<FolderSystemItem*>(drillingRoot_.item());
  if (!folder) return;
  const bool drillingIn = drillAnimating_ == 1;
  painter.setOpacity(drillFade());
  painter.drawImage(QPointF(0.0, 0.0), drillBackdrop_);
  painter.setOpacity(1.0);
  const DrillPainter::Frame frame{geometry_, totalSize_, static_cast<DrillPainter::Mode>(drillAnimating_),
                                  drillProgress_, folder, drTotalSize_,
                                  drSubLevels_, drRootSubLevel_, drRootSkAngle_,
                                  drRootHueColor_, 1.0f};
  DrillPainter drill(painter, frame);
  drill.DrawDrillingChildrenOf(folder, 1, drillingIn ? drRootSkAngle_ : 0.0, drillingIn ? 0.0 : drRootSkAngle_,
                               folder->isCollected(), folder->isHiddenFlag(), folder->isTrashFlag());
  drill.DrawDrillingRoot();
}

void RadialController::drawDrillingLabel(QPainter& painter) {
  if (!drillingRoot_.item()) return;
  const bool drillingIn = drillAnimating_ == 1;
  RootDiscPainter disc(painter, {geometry_, totalSize_, drillFade(), root_, isSelectedScanningRoot(),
                                 getUnscannedScanningVolumeSize()});
  const double labelRadius = geometry_.fullRadius() * RingGeometry::tableValue(drSubLevels_, 0);
  if (!drillingIn && drillProgress_ <= 0.1) {
    disc.DrawRootLabel(drillingRoot_, static_cast<float>((0.1 - drillProgress_) * 10.0), labelRadius);
  } else if (drillingIn && drillProgress_ >= 0.9) {
    disc.DrawRootLabel(drillingRoot_, static_cast<float>((drillProgress_ - 0.9) * 10.0), labelRadius);
  }
}

// ---------------------------------------------------------------- Free-space sector

void RadialController::setDrawFreeSector() {
  if (!root_) return;
  drawFreeSector_ = !drawFreeSector_;
  root_->setUseFreeSector(drawFreeSector_);
  pointedSector_->cleanSector();
  recacSelItemsParameters();
  hidePanel();
  startRDAnimation(&RadialController::updateFreeSectorAnimationValue, &RadialController::stopFreeSectorAnimation);
  animation_->startAnimation();
}

void RadialController::updateFreeSectorAnimationValue(float value) {
  if (!root_) return;
  const double full = root_->getFullRatio();
  const double ratio = drawFreeSector_ ? full + (1.0 - value) * (1.0 - full) : full + value * (1.0 - full);
  fullRatio_ = ratio;
  if (ratio > 0.0) totalSize_ = static_cast<int64_t>(static_cast<double>(root_->getOccSize()) / ratio);
  repointAfterFreeSectorStep();
}

void RadialController::stopFreeSectorAnimation() {
  if (root_) root_->setUseFreeSector(drawFreeSector_);
  ReinitRootParams();
  repointAfterFreeSectorStep();
  animation_.reset();
}

void RadialController::repointAfterFreeSectorStep() {
  if (const std::optional<QPointF> pointer = pointerLocationInView()) {
    QRectF changed;
    if (OperateMouseMoveByPoint(*pointer, &changed) && view_) view_->setNeedsDisplaySelection(changed);
  }
  setNeedsDisplayRadialViewandSelection();
  if (view_) view_->displayIfNeeded();
}

// ---------------------------------------------------------------- Clicks and rotation

bool RadialController::LMouseDown(QPointF point) {
  prevMouse_ = point;
  wasDragging_ = false;
  return true;
}

bool RadialController::LMouseDragged(QPointF point) {
  if (isRDAnimating()) return false;
  if (!wasDragging_) {
    if (auto source = dragSource_.lock(); source && source->dragFromDiagramByPoint(point)) {
      wasDragging_ = true;
      return true;
    }
  }
  if (point == prevMouse_) return true;
  // Angles of the two points around the centre, with y pointing up.
  const QPointF center = geometry_.center();
  const auto angleOf = [center](QPointF p) { return std::atan2(center.y() - p.y(), p.x() - center.x()); };
  RingGeometry::setStartAngle(RingGeometry::startAngle() + angleOf(point) - angleOf(prevMouse_));
  prevMouse_ = point;
  wasDragging_ = true;
  setNeedsDisplayRadialViewandSelection();
  if (view_) view_->displayIfNeeded();
  return true;
}

bool RadialController::refusesFreeSectorSwitch(const FileSystemItem* root) const {
  if (!root->isVol()) return false;
  const auto* volume = static_cast<const VolumeSystemItem*>(root);
  const int64_t capacity = volume->getVolSize();
  const int64_t filled = capacity > 0 ? volume->gettotalsize() / capacity : 0;
  return volume->getFullRatio() >= 0.99 || filled >= 1;
}

bool RadialController::LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers) {
  const bool scanning = isProcessingVolume();
  if (isSelectedScanningRoot()) return false;
  if (wasDragging_) {
    wasDragging_ = false;
    return false;
  }
  if (isRDAnimating()) return false;
  const SectorHitTest::Hit hit = getItemByPoint(point);
  const DiagramObject& object = hit.object;
  if (!object || object.kind() == DiagramObject::Kind::freeSpace) return false;
  FileSystemItem* item = object.item();
  const auto* special = dynamic_cast<const SpecialSystemItem*>(item);
  if (!object.isMarker() && !special) {
    if (modifiers & Qt::ControlModifier) {
      openFileItemsInFinder(std::vector<DiagramObject>{object});
      return false;
    }
    if (modifiers & Qt::ShiftModifier) {
      openQuickLookInFinder({object});
      return false;
    }
    if (modifiers & Qt::AltModifier) {
      openItemInfoInFinder(std::vector<DiagramObject>{object});
      return false;
    }
  }
  const bool unscannedEntry = special && special->type() == SpecialSystemItemType::unscanned;
  if (item && !unscannedEntry) {
    if (root_ && root_->isMe(item)) {
      if (!item->getParent()) {
        if (!refusesFreeSectorSwitch(item)) setDrawFreeSector();
        return false;
      }
      startDrillOutAnimation(item->getParent());
      return true;
    }
    if (item->isDir() && !item->isPack()) {
      startDrillInAnimation(static_cast<FolderSystemItem*>(item), hit.level, hit.start);
    }
    return false;
  }
  if (object.kind() == DiagramObject::Kind::unscannedSpace) return false;
  // A sidebar entry, occupied space or the unscanned rest: scan it.
  if (scanning) return false;
  hidePanel();
  if (auto controller = treeController()) {
    controller->stopAction();
    controller->startAction();
  }
  return false;
}

void RadialController::didChangeDraggingState(bool dragging) {
  if (auto list = collection()) list->setIsDragging(dragging);
}

// ---------------------------------------------------------------- The file manager

std::optional<QByteArray> RadialController::getFullPathForObject(const DiagramObject& object) const {
  const DiagramObject target = object.isMarker() ? root_.object() : object;
  if (const FileSystemItem* item = target.item()) {
    const bool standsForItsFolder =
        item->isHidden() || item->isUnscanned() || item->isInaccessible() || item->isPurgeable();
    if (standsForItsFolder && item->getParent()) return item->getParent()->getFullPath();
    return item->getFullPath();
  }
  if (const TopLevelItem* entry = target.entry()) return entry->getPathBytes();
  return std::nullopt;
}

QStringList RadialController::pathsForFinder(const std::optional<std::vector<DiagramObject>>& objects) const {
  std::vector<DiagramObject> chosen;
  if (objects) {
    chosen = *objects;
  } else if (pointedSector_->m_pItem()) {
    chosen.push_back(pointedSector_->m_pItem());
  } else if (!selectedSectors_.empty()) {
    chosen.push_back(DiagramObject::forItem(selectedSectors_.front().item));
  }
  QStringList paths;
  for (const DiagramObject& object : chosen) {
    if (const std::optional<QByteArray> path = getFullPathForObject(object)) paths << QFile::decodeName(*path);
  }
  return paths;
}

void RadialController::openFileItemsInFinder(const std::optional<std::vector<DiagramObject>>& objects) {
  openFileItemsInFinder(pathsForFinder(objects));
}

void RadialController::openFileItemsInFinder(const QStringList& paths) {
  if (paths.isEmpty()) return;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  QPointer<QWidget> window = view_ ? view_->window() : nullptr;
  // After the current event.
  MainThread::dispatchAsync([urls, window] { FinderReveal::revealInFinderUrls(urls, window.data()); });
}

void RadialController::openItemInfoInFinder(const std::optional<std::vector<DiagramObject>>& objects) {
  openItemInfoInFinder(pathsForFinder(objects));
}

void RadialController::openItemInfoInFinder(const QStringList& paths) {
  if (paths.isEmpty()) return;
  FinderReveal::showInfoForPaths(paths, view_ ? view_->window() : nullptr);
}

void RadialController::openQuickLookInFinder(const std::vector<DiagramObject>& objects) {
  if (quickLookOpener_) quickLookOpener_(objects);
}

void RadialController::openQuickLookInFinderIfVisible(const std::vector<DiagramObject>& objects) {
  if (quickLookVisible_ && quickLookVisible_()) openQuickLookInFinder(objects);
}

// ---------------------------------------------------------------- Menu commands

void RadialController::copy() { commands_->copy(); }

bool RadialController::appMainWindowWithHandle(QKeyEvent* event) {
  return event && commands_->appMainWindowWithHandle(*event);
}

void RadialController::startScanRootVolume() {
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
