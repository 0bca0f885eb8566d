/*
 * Runs a drill as a small state machine around the diagram's animation. A start method records the
 * moving folder's share, rings and hue, then starts the animation, which steps through
 * updateDrillAnimationValue and ends in stopDrillAnimation. In a frame, ensureDrillBackdrop must
 * come before drawDrillingRings, which lays the faded backdrop under the moving sectors;
 * drawDrillingLabel goes on top. Drilling in changes the diagram's root at the end and drilling
 * out at the beginning, so during the drill the diagram's root is the larger of the two.
 */
#include "diagram/DrillAnimation.h"

#include <QPainter>
#include <algorithm>

#include "diagram/BandedPainting.h"
#include "diagram/DiagramLayers.h"
#include "diagram/DrillPainter.h"
#include "diagram/RDAnimation.h"
#include "diagram/RadialController.h"
#include "diagram/RootDiscPainter.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPlacement.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"

void DrillAnimation::startDrillInAnimation(FolderSystemItem* folder, int level, double start) {
  if (!folder) return;
  diagram_.startRDAnimation(&RadialController::updateDrillAnimationValue, &RadialController::stopDrillAnimation);
  state_ = 1;
  progress_ = 0.0;
  // ensureDrillBackdrop compares sizes only, so an image left from an earlier drill would be
  // reused if it were not dropped here.
  backdrop_ = QImage();
  drillingRoot_ = DiagramObject::forItem(folder);
  // At least 1, since the shares within the folder's own diagram are taken of this total.
  drTotalSize_ = std::max<int64_t>(folder->getTheSize(), 1);
  drSubLevels_ = DrillPainter::drillingRingCount(diagram_.geometry_, folder, drTotalSize_);
  drRootSubLevel_ = level;
  drRootSkAngle_ = start;
  const int64_t totalSize = diagram_.totalSize_;
  // Middle of the folder's sector as a fraction of a turn: 200 bytes before it and 300 of its own
  // out of 1000 give 0.2 + 0.15 = 0.35.
  const double mid =
      SizeRatio::of(diagram_.getPrevSizesOfItem(folder, diagram_.root_.protocol().get()), totalSize) +
      SizeRatio::of(folder->getOccSize(), totalSize) * 0.5;
  drRootHueColor_ = SectorColors::hueForMidAngle(mid);
  diagram_.pointedSector_->cleanSector();
  diagram_.selectedSectors_.clear();
  diagram_.animation_->startAnimation();
}

void DrillAnimation::startDrillOutAnimation(FolderSystemItem* folder) {
  diagram_.releaseRDAnimation();
  if (!folder) return;
  FolderSystemItem* current = diagram_.root_.folder();
  const int levels = current && folder->gettotalsize() > 0 ? current->calcLevelsToParent(folder) : -1;
  // Without a current folder, a target with a size and at least one level between them there is no
  // sector to fold into, so the root changes at once.
  if (levels < 1) {
    diagram_.setRoot(ScannedFolderRoot::make(folder));
    return;
  }
  diagram_.startRDAnimation(&RadialController::updateDrillAnimationValue, &RadialController::stopDrillAnimation);
  state_ = 2;
  backdrop_ = QImage();
  drRootSubLevel_ = levels;
  // The current root's folder, size and ring count are taken before setRoot below replaces it with
  // the ancestor.
  drillingRoot_ = DiagramObject::forItem(current);
  drTotalSize_ = current->getTheSize();
  drSubLevels_ = diagram_.geometry_.subLevels();
  const int64_t parentSize = folder->getTheSize();
  drRootSkAngle_ = SizeRatio::of(SectorPlacement::getPrevSizesOfItem(current, folder), parentSize);
  drRootHueColor_ = SectorColors::hueForMidAngle(drRootSkAngle_ + SizeRatio::of(drTotalSize_, parentSize) * 0.5);
  diagram_.setRoot(ScannedFolderRoot::make(folder), false, false);
  progress_ = 0.0;
  diagram_.animation_->startAnimation();
}

void DrillAnimation::updateDrillAnimationValue(float value) {
  progress_ = value;
  diagram_.setNeedsDisplayRadialViewandSelection();
  if (RadialView* view = diagram_.view()) view->displayIfNeeded();
}

void DrillAnimation::stopDrillAnimation() {
  const int state = state_;
  // Cleared first, so that setRoot and any repaint it causes no longer see a running drill.
  state_ = 0;
  FileSystemItem* folder = drillingRoot_.item();
  if (state == 1 && folder && folder->isDir()) {
    diagram_.setRoot(ScannedFolderRoot::make(static_cast<FolderSystemItem*>(folder)));
  } else {
    diagram_.setNeedsDisplayRadialViewandSelection();
  }
  // Cleared only after setRoot, because this object keeps the folder's tree alive while the raw
  // pointer is in use.
  drillingRoot_ = DiagramObject();
  backdrop_ = QImage();
  diagram_.animation_.reset();
}

void DrillAnimation::ensureDrillBackdrop(QSize pixels, qreal ratio, int bands) {
  if (!isDrillAnimating() || backdrop_.size() == pixels) return;
  // The root's own diagram does not change during a drill: it is drawn
  // opaque once and faded as a whole, which also keeps translucent outlines
  // from being stroked sector by sector on every frame.
  backdrop_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  backdrop_.setDevicePixelRatio(ratio);
  backdrop_.fill(Qt::transparent);
  RadialController& diagram = diagram_;
  BandedPainting::paint(backdrop_, bands, [&diagram](QPainter& painter, int) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (diagram.root_.folder() && diagram.totalSize_ >= 1) diagram.layers_->drawRings(painter, 1.0f, nullptr);
  });
  QPainter backdrop(&backdrop_);
  backdrop.setRenderHint(QPainter::Antialiasing, true);
  RootDiscPainter disc(backdrop, diagram_.layers_->discFrame(1.0f));
  disc.DrawRoot();
  disc.DrawRootLabel();
}

// At progress 0.25 the larger diagram has opacity 0.75 when drilling in and 0.25 when drilling
// out.
float DrillAnimation::drillFade() const { return static_cast<float>(state_ == 1 ? 1.0 - progress_ : progress_); }

void DrillAnimation::drawDrillingRings(QPainter& painter) {
  auto* folder = static_cast<FolderSystemItem*>(drillingRoot_.item());
  if (!folder) return;
  const bool drillingIn = state_ == 1;
  painter.setOpacity(drillFade());
  painter.drawImage(QPointF(0.0, 0.0), backdrop_);
  painter.setOpacity(1.0);
  const DrillPainter::Frame frame{diagram_.geometry_, diagram_.totalSize_, static_cast<DrillPainter::Mode>(state_),
                                  progress_, folder, drTotalSize_,
                                  drSubLevels_, drRootSubLevel_, drRootSkAngle_,
                                  drRootHueColor_, 1.0f};
  DrillPainter drill(painter, frame);
  // Children go first, so that the root's fill and outline lie over their inner edge.
  drill.DrawDrillingChildrenOf(folder, 1, drillingIn ? drRootSkAngle_ : 0.0, drillingIn ? 0.0 : drRootSkAngle_,
                               folder->isCollected(), folder->isHiddenFlag(), folder->isTrashFlag());
  drill.DrawDrillingRoot();
}

// The label shows only near the end of the drill where the folder fills the central disc: drilling
// out at progress 0.04 its alpha is 0.6, drilling in at 0.95 it is 0.5.
void DrillAnimation::drawDrillingLabel(QPainter& painter) {
  if (!drillingRoot_.item()) return;
  const bool drillingIn = state_ == 1;
  const RingGeometry& geometry = diagram_.geometry_;
  RootDiscPainter disc(painter, diagram_.layers_->discFrame(drillFade()));
  const double labelRadius = geometry.fullRadius() * RingGeometry::tableValue(drSubLevels_, 0);
  if (!drillingIn && progress_ <= 0.1) {
    disc.DrawRootLabel(drillingRoot_, static_cast<float>((0.1 - progress_) * 10.0), labelRadius);
  } else if (drillingIn && progress_ >= 0.9) {
    disc.DrawRootLabel(drillingRoot_, static_cast<float>((progress_ - 0.9) * 10.0), labelRadius);
  }
}
