/*
 * Paints the rings by walking the folder tree, turning each item's size into a fraction of the
 * turn and advancing a running angle. DrawChildrenOf drives the walk: it picks a colour flag, has
 * the sector drawn, then recurses one ring outward from the same start angle. Single sectors pass
 * through drawSectorWithMergedRest, which sends space flags to the slice and gradient routines and
 * draws the others from path_, a buffer overwritten for each such sector. The angle advances even
 * past items that are not drawn, so that later sectors stay in place.
 */
#include "diagram/SectorPainter.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagram/RingGeometry.h"
#include "diagram/SectorColors.h"
#include "diagram/SectorItem.h"
#include "diagram/Utilmod.h"
#include "scan/FolderSystemItem.h"
#include "scan/VolumeFolderProtocol.h"

namespace {

constexpr double kSectorLineWidth = 0.2;
constexpr double kOccupiedSliceLineWidth = 1.0;
constexpr double kSpaceOutlineWidth = 2.0;

bool isPositiveSpan(double span) { return std::isfinite(span) && span > 0.0; }

}  // namespace

// A device pixel ratio of 2 makes a pixel 0.5 points wide; without a device one point is assumed.
SectorPainter::SectorPainter(QPainter& painter, const Frame& frame)
    : painter_(painter),
      frame_(frame),
      pixelWidth_(painter.device() ? 1.0 / painter.device()->devicePixelRatioF() : 1.0),
      area_(painter, frame.geometry.getCircleBoundRect()),
      ringFill_(painter) {}

double SectorPainter::spanOf(const FileSystemItem* item) const {
  return SizeRatio::of(item->gettotalsize(), frame_.totalSize);
}

SectorColorFlag SectorPainter::colorFlagOf(const FileSystemItem* item, bool collected, bool hidden, bool trash) {
  if (collected) return SectorColorFlag::collected;
  if (trash) return SectorColorFlag::trash;
  if (item->isHidden() || hidden) return SectorColorFlag::hidden;
  if (item->isInaccessible()) return SectorColorFlag::hidden;
  if (item->isPurgeable()) return SectorColorFlag::purgeable;
  if (item->isUnscanned()) return SectorColorFlag::unscanned;
  if (item->isFileVaultDir()) return SectorColorFlag::fileVault;
  return SectorColorFlag::ordinary;
}

// Unscanned is tested first here, unlike in colorFlagOf, and no inherited flags are taken into
// account.
SectorColorFlag SectorPainter::specialColorFlagOf(const FileSystemItem* item) {
  if (item->isUnscanned()) return SectorColorFlag::unscanned;
  if (item->isInaccessible()) return SectorColorFlag::hidden;
  if (item->isPurgeable()) return SectorColorFlag::purgeable;
  return SectorColorFlag::ordinary;
}

// These are the flags inherited by the folder itself, since one sector stands for many children
// and cannot show the flags of a single one.
SectorColorFlag SectorPainter::aggregateColorFlag(bool collected, bool hidden, bool trash) {
  if (collected) return SectorColorFlag::collected;
  if (trash) return SectorColorFlag::trash;
  if (hidden) return SectorColorFlag::hidden;
  return SectorColorFlag::smallItems;
}

// A span of 0.5 gives 16.67 and so 16 slices; a span of 0.1 gives 3.3 and is raised to 5. The
// finite check comes before the cast, because converting an infinite or undefined value to int is
// undefined behaviour.
int SectorPainter::occupiedSliceCount(double span) {
  const double slices = span / 0.03;
  if (!std::isfinite(slices) || slices < 5.0) return 5;
  return static_cast<int>(slices);
}

// The start is only ever moved forward, and only when the pointed record holds this same item.
void SectorPainter::followPointedSector(const FileSystemItem* item, double start) {
  SectorItem* pointed = frame_.pointedSector;
  if (pointed && pointed->m_pItem().item() == item && pointed->m_dSkAngle() < start) pointed->setM_dSkAngle(start);
}

// `drawn` must be the total size of the children drawn so far. With 1000 occupied, 900 drawn, 40
// in the trailing entries and a frame total of 2000, the rest is 60 / 2000 = 0.03. The special
// index starts at the child count, a value from which DrawSpecialChildrenOf would draw nothing.
SectorPainter::Rest SectorPainter::restOf(const FolderSystemItem* folder, int64_t drawn) const {
  Rest rest;
  rest.specialIndex = static_cast<int>(folder->childrenArray().size());
  rest.specialSize = folder->specialItemsSize(&rest.specialIndex);
  rest.span = SizeRatio::of(folder->getOccSize() - drawn - rest.specialSize, frame_.totalSize);
  return rest;
}

// An empty or negative span answers false, so mergedRestAfter reports no rest to reach over.
bool SectorPainter::isNarrowerThanPixel(int level, double span) const {
  return isPositiveSpan(span) && frame_.geometry.outerArcLength(level, span) < pixelWidth_;
}

double SectorPainter::DrawChildrenOf(const FolderSystemItem* folder, int level, double start, bool collected,
                                     bool hidden, bool trash) {
  const ChildList& children = folder->childrenArray();
  if (folder->isPack() || children.empty()) return start;
  const RingGeometry& geometry = frame_.geometry;
  const bool sorted = folder->isSorted();
  double angle = start;
  int64_t drawn = 0;
  double merged = 0.0;  // the rest that the last child drawn reaches over
  for (uint32_t index = 0; index < children.size(); ++index) {
    const FileSystemItem* child = children[index];
    const int64_t size = child->gettotalsize();
    const double span = SizeRatio::of(size, frame_.totalSize);
    if (!geometry.canDrawItem(child, level, frame_.totalSize)) {
      if (sorted && size >= 1) {
        // The rest of a sorted folder is too small: one aggregate sector,
        // unless it is narrower than a pixel and went with the sector
        // before it.
        const Rest rest = restOf(folder, drawn);
        if (merged <= 0.0) DrawItemWithSubLevel(level, angle, rest.span, aggregateColorFlag(collected, hidden, trash));
        if (isPositiveSpan(rest.span)) angle += rest.span;
        if (rest.specialSize >= 1) DrawSpecialChildrenOf(folder, level, angle, rest.specialIndex);
        return angle;
      }
      // In an unsorted folder a child that is too small leaves a gap of its own width, the same
      // gap in which the hit test finds nothing.
      angle += span;
      merged = 0.0;
      continue;
    }
    const bool childCollected = collected || child->isCollected();
    const bool childHidden = hidden || child->isHiddenFlag();
    const bool childTrash = trash || child->isTrashFlag();
    const SectorColorFlag flag = colorFlagOf(child, childCollected, childHidden, childTrash);
    // Space sectors are drawn in slices of their own and take in nothing.
    const bool plain = flag != SectorColorFlag::unscanned && flag != SectorColorFlag::occupiedSpace &&
                       flag != SectorColorFlag::freeSpace;
    // `drawn` does not include this child yet, so its size is added here. The rest is then the
    // same one the next pass computes when it meets the first child that is too small, and that
    // pass skips the aggregate because `merged` is positive.
    merged = plain ? mergedRestAfter(folder, index, level, drawn + size) : 0.0;
    const bool shown = drawSectorWithMergedRest(level, angle, span, flag, merged);
    followPointedSector(child, angle);
    drawn += size;
    // `shown` is false only when the ring is out of range, which ends the descent. A sector
    // outside the clip still answers true, because its children may lie inside the clip.
    if (shown && child->isDir() && !child->isPack()) {
      DrawChildrenOf(static_cast<const FolderSystemItem*>(child), level + 1, angle, childCollected, childHidden,
                     childTrash);
    }
    // Only the child's own span is added, not the merged rest; the aggregate branch adds the rest
    // itself, so it is not counted twice.
    angle += span;
  }
  return angle;
}

double SectorPainter::mergedRestAfter(const FolderSystemItem* folder, uint32_t index, int level,
                                      int64_t drawn) const {
  // Only the last drawn child of a sorted folder is followed by the
  // aggregate sector, and the aggregate starts right where it ends.
  const ChildList& children = folder->childrenArray();
  if (!folder->isSorted() || index + 1 >= children.size()) return 0.0;
  const FileSystemItem* next = children[index + 1];
  // A next child that can be drawn gets its own sector, and one of size zero does not start an
  // aggregate, so neither leaves anything to reach over.
  if (next->gettotalsize() < 1 || frame_.geometry.canDrawItem(next, level, frame_.totalSize)) return 0.0;
  const double rest = restOf(folder, drawn).span;
  return isNarrowerThanPixel(level, rest) ? rest : 0.0;
}

double SectorPainter::DrawSpecialChildrenOf(const FolderSystemItem* folder, int level, double start, int index) {
  const ChildList& children = folder->childrenArray();
  double angle = start;
  // A negative index is raised to 0 before the cast; as an unsigned number it would be huge and
  // the loop would not run.
  for (uint32_t at = static_cast<uint32_t>(std::max(index, 0)); at < children.size(); ++at) {
    const FileSystemItem* child = children[at];
    const double span = spanOf(child);
    if (frame_.geometry.canDrawItem(child, level, frame_.totalSize)) {
      DrawItemWithSubLevel(level, angle, span, specialColorFlagOf(child));
      followPointedSector(child, angle);
    }
    angle += span;
  }
  return angle;
}

bool SectorPainter::DrawItemWithSubLevel(int level, double start, double span, SectorColorFlag flag) {
  return drawSectorWithMergedRest(level, start, span, flag, 0.0);
}

bool SectorPainter::drawSectorWithMergedRest(int level, double start, double span, SectorColorFlag flag,
                                             double mergedRest) {
  // Ring 0, the root disc, is refused as well as rings beyond the visible ones.
  if (level < 1 || level > frame_.geometry.subLevels()) return false;
  if (!isPositiveSpan(span)) return true;
  // The bounds include the merged rest, since a clip that touches only that part still needs the
  // sector painted.
  if (area_.isPartial() && area_.misses(frame_.geometry.sectorBounds(level, start, span + mergedRest))) return true;
  if (flag == SectorColorFlag::unscanned || flag == SectorColorFlag::occupiedSpace) {
    return DrawOccupiedSector(level, start, span, true);
  }
  if (flag == SectorColorFlag::freeSpace) return DrawFreeSector(level, start, span);
  // The colour stays the sector's own; only its shape takes in the rest.
  const double drawnSpan = span + mergedRest;
  path_.clear();
  frame_.geometry.appendSectorPath(path_, level, start, drawnSpan);
  fillSector(level, start, drawnSpan, SectorColors::fillColor(flag, start, span, level, frame_.drawAlpha));
  // The stored alpha starts at -1, so the first sector builds the pen and later ones reuse it
  // while the alpha stays the same.
  if (frame_.drawAlpha != outlineAlpha_) {
    outlineAlpha_ = frame_.drawAlpha;
    outlinePen_ = SectorColors::outlinePen(SectorColors::lineColor(outlineAlpha_), kSectorLineWidth);
  }
  painter_.strokePath(path_, outlinePen_);
  return true;
}

// The arguments must describe the same shape as path_, because either of them may end up being
// painted. The direct fill takes angles in radians, so a span of 0.25 becomes half of pi.
void SectorPainter::fillSector(int level, double start, double span, const QColor& color) {
  const RingGeometry& geometry = frame_.geometry;
  if (ringFill_.fill(geometry.center(), geometry.radiusAt(level - 1), geometry.radiusAt(level),
                     RingGeometry::angleOf(start), 2.0 * std::numbers::pi * span, color)) {
    return;
  }
  painter_.fillPath(path_, color);
}

bool SectorPainter::DrawOccupiedSector(int level, double start, double span, bool drawLine) {
  if (!isPositiveSpan(span)) return true;
  const int slices = occupiedSliceCount(span);
  const double slice = span / slices;
  const double scale = frame_.rootIsNotScannedFolder ? 1.0 : 0.8;
  const double offset = frame_.rootIsNotScannedFolder ? 0.0 : 0.3;
  // The rainbow spreads over what remains of the turn after `start`; a
  // sector running past the end of the turn spreads it over its own span.
  const double spread = std::max(1.0 - start, span);
  const float alpha = frame_.drawAlpha;
  const QPen slicePen = SectorColors::outlinePen(SectorColors::lineColor(0.1f * alpha), kOccupiedSliceLineWidth);
  for (int index = 0; index < slices; ++index) {
    // Computed from the index rather than by repeated addition, so rounding errors do not build up
    // across the slices.
    const double sliceStart = start + index * slice;
    const QPainterPath path = frame_.geometry.sectorPath(level, sliceStart, slice);
    // The hue is taken at the middle of the slice. For a volume with start 0.25 and span 0.5, the
    // spread is 0.75 and each of the 16 slices is 0.03125 wide; the first has share 0.0208 and hue
    // 0.0208 * 0.8 + 0.3 = 0.317.
    const float share = static_cast<float>((sliceStart - start + slice / 2.0) / spread);
    const float hue = static_cast<float>(share * scale + offset);
    // Stroking comes first, so that the fill paints over the half of the line that falls inside
    // the slice.
    painter_.strokePath(path, slicePen);
    painter_.fillPath(path, SectorColors::occupiedSliceColor(hue, alpha));
  }
  if (drawLine) {
    QPainterPath outline;
    // A full turn has no side edges, so it is outlined as a plain circle on the outer radius.
    if (span >= 1.0) {
      const double radius = frame_.geometry.radiusAt(level);
      outline.addEllipse(frame_.geometry.center(), radius, radius);
    } else {
      outline = frame_.geometry.sectorPath(level, start, span);
    }
    painter_.strokePath(outline, SectorColors::outlinePen(Utilmod::sharedUtil().cLineFreeColor(), kSpaceOutlineWidth));
  }
  return true;
}

bool SectorPainter::DrawFreeSector(int level, double start, double span) {
  if (!isPositiveSpan(span)) return true;
  const QPainterPath path = frame_.geometry.sectorPath(level, start, span);
  const QRectF bounds = path.boundingRect();
  QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
  gradient.setColorAt(0.0, Utilmod::sharedUtil().cFreeColor1());
  gradient.setColorAt(1.0, Utilmod::sharedUtil().cFreeColor2());
  painter_.fillPath(path, gradient);
  painter_.strokePath(path, SectorColors::outlinePen(Utilmod::sharedUtil().cLineFreeColor(), kSpaceOutlineWidth));
  return true;
}

// With a full ratio of 0.7, occupied space takes 0.0 to 0.7 and free space the remaining 0.3. At a
// ratio of 0 or 1 one of the two spans is zero and that sector is skipped.
void SectorPainter::DrawNotScannedSectors(const VolumeFolderProtocol& root) {
  if (!root.isNotScannedFolder()) {
    const double used = std::clamp(root.getFullRatio(), 0.0, 1.0);
    DrawItemWithSubLevel(1, 0.0, used, SectorColorFlag::occupiedSpace);
    DrawItemWithSubLevel(1, used, 1.0 - used, SectorColorFlag::freeSpace);
    return;
  }
  DrawItemWithSubLevel(1, 0.0, 1.0, SectorColorFlag::occupiedSpace);
}
