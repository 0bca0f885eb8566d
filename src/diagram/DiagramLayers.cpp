/*
 * Paints the diagram from the state held in diagram_: rings first, then the centre disc over them,
 * with the focus and selection marks as a separate layer. While a drill animation runs, the drill
 * object draws in place of both the rings and the disc, and the marks are left out. The rings can
 * be painted directly or split into bands over an image.
 */
#include "diagram/DiagramLayers.h"

#include <QPainter>
#include <algorithm>

#include "diagram/BandedPainting.h"
#include "diagram/DrillAnimation.h"
#include "diagram/RadialController.h"
#include "diagram/SectorPainter.h"

void DiagramLayers::DrawRadialSructure(QPainter& painter) {
  if (!diagram_.root_) return;
  const QPaintDevice* device = painter.device();
  // The size is scaled to pixels: a 400 x 300 device at ratio 2 asks for 800 x 600. The image
  // overload passes image.size() as it is, since that already counts pixels.
  diagram_.drill_->ensureDrillBackdrop(QSize(device->width(), device->height()) * device->devicePixelRatioF(),
                                       device->devicePixelRatioF(), 1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawRingLayer(painter, diagram_.pointedSector_.get());
  drawDiscLayer(painter);
  painter.restore();
}

void DiagramLayers::DrawRadialSructure(QImage& image, int bands) {
  if (!diagram_.root_) return;
  diagram_.drill_->ensureDrillBackdrop(image.size(), image.devicePixelRatio(), bands);
  // Only the first band keeps the pointed sector in step with the tree.
  BandedPainting::paint(image, bands, [this](QPainter& painter, int band) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawRingLayer(painter, band == 0 ? diagram_.pointedSector_.get() : nullptr);
  });
  // The disc is painted in one pass over the whole image once the bands are done, so it lies on
  // top of the rings.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawDiscLayer(painter);
}

void DiagramLayers::drawRingLayer(QPainter& painter, SectorItem* pointed) {
  if (diagram_.isDrillAnimating()) {
    diagram_.drill_->drawDrillingRings(painter);
  } else {
    drawRings(painter, drawAlpha_, pointed);
  }
}

void DiagramLayers::drawDiscLayer(QPainter& painter) {
  if (diagram_.isDrillAnimating()) {
    diagram_.drill_->drawDrillingLabel(painter);
    return;
  }
  RootDiscPainter disc(painter, discFrame(drawAlpha_));
  disc.DrawRoot();
  disc.DrawRootLabel();
}

void DiagramLayers::drawRings(QPainter& painter, float alpha, SectorItem* pointed) {
  const DiagramRoot& root = diagram_.root_;
  const RingGeometry& geometry = diagram_.geometry_;
  const int64_t totalSize = diagram_.totalSize_;
  if (root.isNotScanned()) {
    SectorPainter rings(painter, {geometry, totalSize, alpha, root->isNotScannedFolder(), nullptr});
    rings.DrawNotScannedSectors(*root.protocol());
    return;
  }
  double end = 0.0;
  SectorPainter rings(painter, {geometry, totalSize, alpha, false, pointed});
  if (totalSize >= 1 && root.folder()) {
    // Angles are shares of the full circle, and `end` is where the children stop. It stays 0 when
    // there is no size or no folder.
    end = rings.DrawChildrenOf(root.folder(), 1, 0.0, root->isTopCollected(), root->isTopHiddenFlag(),
                               root->isTopTrashFlag());
  }
  if (diagram_.isSelectedScanningRoot() && root->isVol()) {
    // Fills the rest of the circle while the volume is scanned: children ending at 0.7 leave a
    // sector from 0.7 that is 0.3 wide.
    rings.DrawItemWithSubLevel(1, end, 1.0 - end, SectorColorFlag::occupiedSpace);
  } else if (const double used = diagram_.hitTest().usedShareOfScannedVolume(); used < 1.0) {
    // The free space of a scanned volume stands beside the rings, as it
    // does before the scan.
    rings.DrawItemWithSubLevel(1, used, 1.0 - used, SectorColorFlag::freeSpace);
  }
}

void DiagramLayers::DrawSelectionLayer(QPainter& painter) {
  // The marks would lag behind the moving panel while it is resized.
  if (diagram_.isDrillAnimating() || diagram_.isLiveResizing()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The selection is drawn second, so it covers the focus mark where they overlap.
  DrawFocusItem(painter);
  DrawSelectedItem(painter);
  painter.restore();
}

bool DiagramLayers::DrawFocusItem(QPainter& painter) {
  if (!diagram_.root_) return false;
  RootDiscPainter disc(painter, discFrame(drawAlpha_));
  // Dereferenced without a check, so a pointed sector must exist whenever there is a root.
  return disc.DrawFocusItem(*diagram_.pointedSector_);
}

bool DiagramLayers::DrawSelectedItem(QPainter& painter) {
  if (!diagram_.root_) return false;
  RootDiscPainter disc(painter, discFrame(drawAlpha_));
  return disc.DrawSelectedItem(diagram_.selectedSectors_);
}

int64_t DiagramLayers::getUnscannedScanningVolumeSize() const {
  const DiagramRoot& root = diagram_.root_;
  if (!root) return 0;
  // With 500 occupied and 420 counted this gives 80; a count above the occupied size gives 0,
  // never a negative.
  return std::max<int64_t>(root->getOccSize() - root->getChildrenCountedSize(), 0);
}

RootDiscPainter::Frame DiagramLayers::discFrame(float alpha) const {
  return {diagram_.geometry_, diagram_.totalSize_, alpha, diagram_.root_, diagram_.isSelectedScanningRoot(),
          getUnscannedScanningVolumeSize()};
}
