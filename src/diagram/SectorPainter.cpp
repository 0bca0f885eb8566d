#include "diagram/SectorPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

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

SectorPainter::SectorPainter(QPainter& painter, const Frame& frame) : painter_(painter), frame_(frame) {}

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

SectorColorFlag SectorPainter::specialColorFlagOf(const FileSystemItem* item) {
  if (item->isUnscanned()) return SectorColorFlag::unscanned;
  if (item->isInaccessible()) return SectorColorFlag::hidden;
  if (item->isPurgeable()) return SectorColorFlag::purgeable;
  return SectorColorFlag::ordinary;
}

SectorColorFlag SectorPainter::aggregateColorFlag(bool collected, bool hidden, bool trash) {
  if (collected) return SectorColorFlag::collected;
  if (trash) return SectorColorFlag::trash;
  if (hidden) return SectorColorFlag::hidden;
  return SectorColorFlag::smallItems;
}

int SectorPainter::occupiedSliceCount(double span) {
  const double slices = span / 0.03;
  if (!std::isfinite(slices) || slices < 5.0) return 5;
  return static_cast<int>(slices);
}

void SectorPainter::followPointedSector(const FileSystemItem* item, double start) {
  SectorItem* pointed = frame_.pointedSector;
  if (pointed && pointed->m_pItem().item() == item && pointed->m_dSkAngle() < start) pointed->setM_dSkAngle(start);
}

double SectorPainter::DrawChildrenOf(const FolderSystemItem* folder, int level, double start, bool collected,
                                     bool hidden, bool trash) {
  const ChildList& children = folder->childrenArray();
  if (folder->isPack() || children.empty()) return start;
  const RingGeometry& geometry = frame_.geometry;
  const bool sorted = folder->isSorted();
  double angle = start;
  int64_t drawn = 0;
  for (const FileSystemItem* child : children) {
    const int64_t size = child->gettotalsize();
    const double span = SizeRatio::of(size, frame_.totalSize);
    if (!geometry.canDrawItem(child, level, frame_.totalSize)) {
      if (sorted && size >= 1) {
        // The rest of a sorted folder is too small: one aggregate sector.
        int specialIndex = static_cast<int>(children.size());
        const int64_t specialSize = folder->specialItemsSize(&specialIndex);
        const int64_t rest = folder->getOccSize() - drawn - specialSize;
        const double restSpan = SizeRatio::of(rest, frame_.totalSize);
        DrawItemWithSubLevel(level, angle, restSpan, aggregateColorFlag(collected, hidden, trash));
        if (isPositiveSpan(restSpan)) angle += restSpan;
        if (specialSize >= 1) DrawSpecialChildrenOf(folder, level, angle, specialIndex);
        return angle;
      }
      angle += span;
      continue;
    }
    const bool childCollected = collected || child->isCollected();
    const bool childHidden = hidden || child->isHiddenFlag();
    const bool childTrash = trash || child->isTrashFlag();
    const bool shown =
        DrawItemWithSubLevel(level, angle, span, colorFlagOf(child, childCollected, childHidden, childTrash));
    followPointedSector(child, angle);
    drawn += size;
    if (shown && child->isDir() && !child->isPack()) {
      DrawChildrenOf(static_cast<const FolderSystemItem*>(child), level + 1, angle, childCollected, childHidden,
                     childTrash);
    }
    angle += span;
  }
  return angle;
}

double SectorPainter::DrawSpecialChildrenOf(const FolderSystemItem* folder, int level, double start, int index) {
  const ChildList& children = folder->childrenArray();
  double angle = start;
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
  if (level < 1 || level > frame_.geometry.subLevels()) return false;
  if (!isPositiveSpan(span)) return true;
  if (flag == SectorColorFlag::unscanned || flag == SectorColorFlag::occupiedSpace) {
    return DrawOccupiedSector(level, start, span, true);
  }
  if (flag == SectorColorFlag::freeSpace) return DrawFreeSector(level, start, span);
  DrawSector(frame_.geometry.sectorPath(level, start, span), level, start, span, flag, frame_.drawAlpha);
  return true;
}

void SectorPainter::DrawSector(const QPainterPath& path, int level, double start, double span, SectorColorFlag flag,
                               float alpha) {
  painter_.fillPath(path, SectorColors::fillColor(flag, start, span, level, alpha));
  painter_.strokePath(path, SectorColors::outlinePen(SectorColors::lineColor(alpha), kSectorLineWidth));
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
    const double sliceStart = start + index * slice;
    const QPainterPath path = frame_.geometry.sectorPath(level, sliceStart, slice);
    const float share = static_cast<float>((sliceStart - start + slice / 2.0) / spread);
    const float hue = static_cast<float>(share * scale + offset);
    painter_.strokePath(path, slicePen);
    painter_.fillPath(path, SectorColors::occupiedSliceColor(hue, alpha));
  }
  if (drawLine) {
    QPainterPath outline;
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

void SectorPainter::DrawNotScannedSectors(const VolumeFolderProtocol& root) {
  if (!root.isNotScannedFolder()) {
    const double used = std::clamp(SizeRatio::of(root.getOccSize(), root.getWholeItemSize()), 0.0, 1.0);
    DrawItemWithSubLevel(1, 0.0, used, SectorColorFlag::occupiedSpace);
    DrawItemWithSubLevel(1, used, 1.0 - used, SectorColorFlag::freeSpace);
    return;
  }
  DrawItemWithSubLevel(1, 0.0, 1.0, SectorColorFlag::occupiedSpace);
}
