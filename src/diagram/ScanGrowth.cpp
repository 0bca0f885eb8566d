/*
 * Keeps the diagram in step with a running scan and drives the pulse and the background panel's
 * fade. Progress steps enter through UpdateRadialStructureDuringProcessByRoot, separately from the
 * animation calls. isAnimating_ stays set from StartAnimation to StopAnimation, also across a
 * suspension, and that is how ResumeAnimation knows there is something to resume.
 */
#include "diagram/ScanGrowth.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <algorithm>

#include "diagram/AnimController.h"
#include "diagram/DiagramAnimLayer.h"
#include "diagram/DiagramFolderBrowser.h"
#include "diagram/RadialController.h"
#include "diagram/SectorItem.h"
#include "scan/FolderSystemItem.h"

namespace {

constexpr int kPanelFadeMilliseconds = 250;
constexpr double kPanelShownOpacity = 0.9999;

}  // namespace

void ScanGrowth::UpdateRadialStructureDuringProcessByRoot(const FileSystemItem* scanRoot) {
  const DiagramRoot& root = diagram_.root_;
  // Progress of a scan whose folder is not the diagram's root is ignored.
  if (!root || !root.folder() || root.folder() != scanRoot) return;
  // The total never shrinks here: after 500, a step reporting 480 leaves it at 500.
  diagram_.totalSize_ = std::max(diagram_.totalSize_, scanRoot->gettotalsize());
  diagram_.initCountOfSublevels(0);
  if (RadialView* view = diagram_.view()) view->setNeedsDisplayGrowing();
  const std::optional<QPointF> pointer = diagram_.pointerLocationInView();
  const SectorItem& pointed = *diagram_.pointedSector_;
  // A pointer over the view is evaluated again, since the sectors under it may have moved.
  // Otherwise the panel follows the anchor of the item pointed at last.
  if (pointer && diagram_.liesInView(*pointer)) {
    diagram_.OperateMousePoint(*pointer, nullptr);
  } else if (const FileSystemItem* item = pointed.m_pItem().item()) {
    if (const std::optional<QPointF> anchor = diagram_.getRightPointerOfItemSector(item)) {
      diagram_.ShowToolTipforItem(pointed.m_pItem(), diagram_.toScreen(*anchor), 0.0f);
    }
  }
  if (auto browser = diagram_.outlineListController()) browser->updateDuringTheScanWithItem(root.object());
}

void ScanGrowth::StartAnimation() {
  isAnimating_ = true;
  diagram_.animController().initAnimation();
  if (auto animView = diagram_.animView_.lock()) animView->StartAnimation();
  showPanelsForScanning(true);
}

void ScanGrowth::StopAnimation() {
  if (auto animView = diagram_.animView_.lock()) animView->StopAnimation();
  diagram_.animController().stopAnimation();
  isAnimating_ = false;
  showPanelsForScanning(false);
}

// Leaves isAnimating_ set and the animation controller running; just the layer's pulse stops and
// the panel returns.
void ScanGrowth::SuspendAnimation() {
  if (!isAnimating_) return;
  if (auto animView = diagram_.animView_.lock()) animView->StopAnimation();
  showPanelsForScanning(false);
}

void ScanGrowth::ResumeAnimation() {
  auto animView = diagram_.animView_.lock();
  // A hidden layer or a selected root that is not being scanned keeps the pulse suspended.
  if (!isAnimating_ || (animView && animView->isHidden()) || !diagram_.isSelectedScanningRoot()) return;
  if (animView) animView->StartAnimation();
  showPanelsForScanning(true);
}

void ScanGrowth::showPanelsForScanning(bool scanning) {
  if (!bgPanel_) return;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bgPanel_->graphicsEffect());
  // The effect is created on the first call and found again on the panel later. It starts at the
  // shown opacity, so a first call with false has nothing to fade.
  if (!effect) {
    effect = new QGraphicsOpacityEffect(bgPanel_);
    effect->setOpacity(kPanelShownOpacity);
    bgPanel_->setGraphicsEffect(effect);
  }
  const double target = scanning ? 0.0 : kPanelShownOpacity;
  if (effect->opacity() == target) return;
  // No start value is set, so the fade begins at the current opacity and a reversal halfway does
  // not jump.
  auto* fade = new QPropertyAnimation(effect, "opacity", effect);
  fade->setDuration(kPanelFadeMilliseconds);
  fade->setEndValue(target);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}
