/*
 * Draws one frame of a drill by moving the drilling folder's sectors between two layouts: their
 * place in the larger diagram and their place when the folder is itself the root.
 * DrawDrillingChildrenOf walks the tree and gives each child a span in the starting layout;
 * FillDrillingSectorPath maps that span and its ring to the current progress and decides whether
 * the sector is large enough. Its results, path_ and shape_, are reused from sector to sector, so
 * one must be painted before the next is computed. Starts and spans are fractions of a turn.
 */
#include "diagram/DrillPainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagram/RingCounter.h"
#include "diagram/RingGeometry.h"
#include "diagram/SectorColors.h"
#include "diagram/Utilmod.h"
#include "scan/FolderSystemItem.h"

namespace {

constexpr double kLineWidth = 0.2;
constexpr double kMinimumArc = 3.0;
// Rings past the colour tables take the values of the last entry.
constexpr int kDeepestLevel = SectorColors::kLevels - 1;

}  // namespace

DrillPainter::DrillPainter(QPainter& painter, const Frame& frame)
    : painter_(painter),
      frame_(frame),
      pixelWidth_(painter.device() ? 1.0 / painter.device()->devicePixelRatioF() : 1.0),
      area_(painter, frame.geometry.getCircleBoundRect()),
      ringFill_(painter) {}

// The folder's share of the larger diagram: 100 bytes of 400 give 0.25, so its sectors grow
// fourfold drilling in and shrink to a quarter drilling out.
double DrillPainter::scaleFactor() const { return SizeRatio::of(frame_.drillingTotal, frame_.totalSize); }

bool DrillPainter::CanDrawItemAfterDrill(const RingGeometry& geometry, const FileSystemItem* item, int level,
                                         int rings, int64_t folderTotal) {
  if (!item->getParent()) return false;
  const double arc = geometry.fullRadius() * 2.0 * std::numbers::pi * RingGeometry::tableValue(rings, level) *
                     SizeRatio::of(item->gettotalsize(), folderTotal);
  return arc >= kMinimumArc;
}

int DrillPainter::getMaxVisibleSublevelForDrillOfItem(const RingGeometry& geometry, const FolderSystemItem* folder,
                                                      int level, int rings, int64_t folderTotal) {
  return RingCounter::deepestDrawnLevel(folder, level, rings, [&](const FileSystemItem* item, int itemLevel) {
    return CanDrawItemAfterDrill(geometry, item, itemLevel, rings, folderTotal);
  });
}

// Starts from the folder's depth, capped at kMostRings, and drops a ring as long as the outermost
// one would hold nothing drawable. The radii depend on the ring count, so the test is repeated for
// each count; 0 leaves the root disc alone.
int DrillPainter::drillingRingCount(const RingGeometry& geometry, const FolderSystemItem* folder,
                                    int64_t folderTotal) {
  int rings = folder->childDepthUpTo(RingCounter::kMostRings);
  while (rings > 0 && getMaxVisibleSublevelForDrillOfItem(geometry, folder, 1, rings, folderTotal) < rings) --rings;
  return rings;
}

// Takes a span in the starting layout and builds its shape at the current progress. False means
// the sector is not drawn: it is too deep, too small or not finite. True with an empty path means
// it is large enough but outside the area being painted. Both out pointers may be null.
bool DrillPainter::FillDrillingSectorPath(QPainterPath& path, int level, double start, double delta,
                                          double* curStart, double* curDelta, SectorColorFlag flag) {
  if (frame_.totalSize == 0) return false;
  const double radius = frame_.geometry.fullRadius();
  const int rings = frame_.geometry.subLevels();
  const int own = frame_.drillingRings;
  const double k = scaleFactor();
  const auto largerRadii = [&](double& inner, double& outer) {
    // With the root in ring 2 of the larger diagram, its children (level 1) belong in ring 3
    // there.
    const int ring = frame_.rootLevel + level;
    if (ring <= rings) {
      inner = radius * RingGeometry::tableValue(rings, ring - 1);
      outer = radius * RingGeometry::tableValue(rings, ring);
    } else {
      // Deeper rings grow out of the outer circle.
      inner = outer = radius * RingGeometry::tableValue(rings, rings);
    }
  };
  const auto ownRadii = [&](double& inner, double& outer) {
    // Level 0 is the full disc from the centre, and level 1 begins at that disc's edge.
    inner = level == 0 ? 0.0 : radius * RingGeometry::tableValue(own, level - 1);
    outer = radius * RingGeometry::tableValue(own, level);
  };
  double fromInner = 0.0, fromOuter = 0.0, toInner = 0.0, toOuter = 0.0;
  double start1 = 0.0, delta1 = 0.0;
  const double t = frame_.progress;
  if (frame_.mode == Mode::drillIn) {
    if (level > own) return false;
    largerRadii(fromInner, fromOuter);
    ownRadii(toInner, toOuter);
    // Undoes the root's offset and stretches by 1 / k. With k 0.25 and the root at 0.5, a sector
    // at 0.55 spanning 0.05 ends at 0.2 spanning 0.2; halfway it is at 0.375 spanning 0.125.
    start1 = start + t * ((start - frame_.rootStart) / k - start);
    delta1 = delta + t * (delta / k - delta);
  } else if (frame_.mode == Mode::drillOut) {
    if (level > own) return false;
    ownRadii(fromInner, fromOuter);
    largerRadii(toInner, toOuter);
    // The reverse mapping: with the same k and root, 0.2 spanning 0.2 ends at 0.5 + 0.2 * 0.25 =
    // 0.55 spanning 0.05.
    start1 = start + t * (frame_.rootStart + start * k - start);
    delta1 = delta + t * (delta * k - delta);
  }
  const double inner = interpolate(fromInner, toInner);
  const double outer = interpolate(fromOuter, toOuter);
  // Items need their 3 points; the aggregate of the small rest is drawn
  // down to a device pixel, below which it goes with its neighbours.
  const double arc = delta1 * 2.0 * std::numbers::pi * outer;
  if (arc < (flag == SectorColorFlag::smallItems ? pixelWidth_ : kMinimumArc)) return false;
  // A zero k would make the drill-in divisions infinite or NaN, and the comparison above lets NaN
  // through.
  if (!std::isfinite(start1) || !std::isfinite(delta1)) return false;
  if (curStart) *curStart = start1;
  if (curDelta) *curDelta = delta1;
  path.clear();
  shape_ = {};
  // Reported as shown although nothing is built: false would make DrawDrillingChildrenOf end a
  // sorted folder here and skip this item's children, which may lie inside the area.
  if (area_.isPartial() && area_.misses(frame_.geometry.ringSectorBounds(inner, outer, start1, delta1))) return true;
  frame_.geometry.appendRingSectorPath(path, inner, outer, start1, delta1);
  shape_ = {inner, outer, start1, delta1};
  return true;
}

// The path must come from the latest FillDrillingSectorPath call, because shape_ describes that
// one. When ringFill_ does not take the shape, the painter fills the path itself.
void DrillPainter::fillShape(const QPainterPath& path, const QColor& color) {
  // A shape past a whole turn overlaps itself, and what Qt makes of that
  // stays Qt's.
  if (shape_.delta <= 1.0) {
    if (ringFill_.fill(frame_.geometry.center(), shape_.inner, shape_.outer, RingGeometry::angleOf(shape_.start),
                       2.0 * std::numbers::pi * shape_.delta, color)) {
      return;
    }
  }
  painter_.fillPath(path, color);
}

void DrillPainter::DrawDrillingRoot() {
  const bool drillingIn = frame_.mode == Mode::drillIn;
  QPainterPath path;
  // Drilling in, the root starts as its sector with a span of scaleFactor() and opens to a whole
  // turn; drilling out, it starts as a whole turn and closes to that span.
  const bool shown = drillingIn ? FillDrillingSectorPath(path, 0, frame_.rootStart, scaleFactor(), nullptr, nullptr,
                                                         SectorColorFlag::ordinary)
                                : FillDrillingSectorPath(path, 0, 0.0, 1.0, nullptr, nullptr,
                                                         SectorColorFlag::ordinary);
  if (!shown) return;
  const Utilmod& palette = Utilmod::sharedUtil();
  const FolderSystemItem* root = frame_.drillingRoot;
  QColor fill;
  // A collected, trashed or hidden root, tested in that order, keeps one colour throughout; only
  // an unflagged one blends between the disc's colour and its sector's.
  if (root->isCollected()) {
    fill = palette.cCollectedColor();
  } else if (root->isTrashFlag()) {
    fill = palette.cTrashColor();
  } else if (root->isHiddenFlag()) {
    fill = palette.cHiddenColor();
  } else {
    const QColor rootColor = palette.cRootColor1().toHsv();
    // Qt reports a hue of -1 for a grey colour, which becomes 0 here.
    const double rootHue = std::max(0.0, static_cast<double>(rootColor.hsvHueF()));
    const double rootSaturation = rootColor.hsvSaturationF();
    const double rootBrightness = rootColor.valueF();
    const int ring = std::min(frame_.rootLevel, kDeepestLevel);
    const double sectorSaturation = SectorColors::saturationLevel(ring);
    const double sectorBrightness = SectorColors::brightnessLevel(ring);
    // Hue, saturation and brightness each move straight from one colour to
    // the other; the hue does not take the short way round.
    const double t = drillingIn ? 1.0 - frame_.progress : frame_.progress;
    // t is the sector colour's part. Drilling in at progress 0.25 it is 0.75, so a disc hue of 0.6
    // and a sector hue of 0.2 give 0.6 - 0.3 = 0.3.
    fill = SectorColors::hsb(rootHue + t * (frame_.rootHue - rootHue),
                             rootSaturation + t * (sectorSaturation - rootSaturation),
                             rootBrightness + t * (sectorBrightness - rootBrightness), 1.0);
  }
  fill.setAlphaF(std::clamp(frame_.drawAlpha, 0.0f, 1.0f));
  fillShape(path, fill);
  painter_.strokePath(path, SectorColors::outlinePen(palette.cLineColor(), kLineWidth));
}

// Moves a ring's saturation or brightness between its two places: with the root in ring 2, level 1
// goes from ring 3's value to ring 1's when drilling in, and back when drilling out.
double DrillPainter::levelValue(int level, bool saturation) const {
  const int ownRing = std::min(level, kDeepestLevel);
  const int largerRing = std::min(frame_.rootLevel + level, kDeepestLevel);
  const auto value = [saturation](int ring) {
    return static_cast<double>(saturation ? SectorColors::saturationLevel(ring) : SectorColors::brightnessLevel(ring));
  };
  return frame_.mode == Mode::drillIn ? interpolate(value(largerRing), value(ownRing))
                                      : interpolate(value(ownRing), value(largerRing));
}

// Draws one ring of children and recurses outwards. `start` is the folder's position in the
// starting layout and `finalStart` in the ending one; the second serves only the hue, since
// FillDrillingSectorPath works out the end position itself. The three flags pass a parent's state
// down to its whole subtree.
void DrillPainter::DrawDrillingChildrenOf(const FolderSystemItem* folder, int level, double start, double finalStart,
                                          bool collected, bool hidden, bool trash) {
  if (level < 1 || level > frame_.drillingRings || frame_.totalSize == 0) return;
  const ChildList& children = folder->childrenArray();
  if (children.empty()) return;
  const bool drillingIn = frame_.mode == Mode::drillIn;
  // A child of 50 bytes in a folder of 200 and a diagram of 1000 spans 0.05 at the start of a
  // drill in and 0.25 at its end.
  const int64_t fromTotal = drillingIn ? frame_.totalSize : frame_.drillingTotal;
  const int64_t toTotal = drillingIn ? frame_.drillingTotal : frame_.totalSize;
  const double saturation = levelValue(level, true);
  const double brightness = levelValue(level, false);
  double a = start;
  double b = finalStart;
  int64_t drawnBytes = 0;
  bool stopped = false;
  for (const FileSystemItem* child : children) {
    const int64_t size = child->gettotalsize();
    // An empty child has no arc, so it would count as too small and end the loop of a sorted
    // folder below.
    if (size == 0) continue;
    const bool childCollected = collected || child->isCollected();
    const bool childHidden = hidden || child->isHiddenFlag();
    const bool childTrash = trash || child->isTrashFlag();
    const double d = SizeRatio::of(size, fromTotal);
    const double e = SizeRatio::of(size, toTotal);
    SectorColorFlag flag = SectorColorFlag::ordinary;
    // The first match wins, so a collected item in the trash shows as collected.
    if (childCollected) {
      flag = SectorColorFlag::collected;
    } else if (childTrash) {
      flag = SectorColorFlag::trash;
    } else if (child->isHidden() || childHidden || child->isInaccessible()) {
      flag = SectorColorFlag::hidden;
    } else if (child->isPurgeable()) {
      flag = SectorColorFlag::purgeable;
    } else if (child->isUnscanned()) {
      flag = SectorColorFlag::unscanned;
    } else if (child->isFileVaultDir()) {
      flag = SectorColorFlag::fileVault;
    }
    const double hue = interpolate(a + d / 2.0, static_cast<float>(b + e / 2.0));
    const bool shown = DrawDrillingItemWithSubLevel(level, a, d, hue, saturation, brightness, flag);
    // In a sorted folder the first child too small to draw ends the loop, and the rest are drawn
    // together below. An unsorted folder may still have larger children to come, so it goes on.
    if (!shown && folder->isSorted()) {
      stopped = true;
      break;
    }
    // The child is already painted, so the recursion may overwrite path_ and shape_. Packs are
    // drawn as one sector and not opened.
    if (shown && child->isDir() && !child->isPack()) {
      DrawDrillingChildrenOf(static_cast<const FolderSystemItem*>(child), level + 1, a, b, childCollected,
                             childHidden, childTrash);
    }
    // Also reached by an undrawn child of an unsorted folder, which leaves a gap so that its
    // siblings keep their positions.
    drawnBytes += size;
    a += d;
    b += e;
  }
  if (!stopped) return;
  // Begins past the last child, so that no special children are drawn unless specialItemsSize sets
  // an index.
  int specialIndex = static_cast<int>(children.size());
  const int64_t specialSize = folder->specialItemsSize(&specialIndex);
  // What is neither drawn nor special becomes one sector: 1000 occupied, 900 drawn and 40 special
  // leave 60.
  const int64_t rest = folder->getOccSize() - drawnBytes - specialSize;
  const double d = SizeRatio::of(rest, fromTotal);
  const double e = SizeRatio::of(rest, toTotal);
  const SectorColorFlag flag = collected ? SectorColorFlag::collected
                               : trash   ? SectorColorFlag::trash
                               : hidden  ? SectorColorFlag::hidden
                                         : SectorColorFlag::smallItems;
  DrawDrillingItemWithSubLevel(level, a, d, interpolate(a + d / 2.0, b + e / 2.0), saturation * 0.9, brightness,
                               flag);
  // The special children follow the sector of the rest, hence a + d.
  if (specialSize >= 1) DrawDrillingSpecialChildrenOf(folder, level, a + d, specialIndex);
}

// Draws the children from `index` on, each with the fixed colour of its flag, so hue, saturation
// and brightness are passed as 0. One too small to draw still advances the angle and does not end
// the loop.
void DrillPainter::DrawDrillingSpecialChildrenOf(const FolderSystemItem* folder, int level, double start,
                                                 int index) {
  const int64_t fromTotal = frame_.mode == Mode::drillIn ? frame_.totalSize : frame_.drillingTotal;
  const ChildList& children = folder->childrenArray();
  double a = start;
  for (uint32_t at = static_cast<uint32_t>(std::max(index, 0)); at < children.size(); ++at) {
    const FileSystemItem* child = children[at];
    if (child->gettotalsize() == 0) continue;
    const double d = SizeRatio::of(child->gettotalsize(), fromTotal);
    const SectorColorFlag flag = child->isPurgeable()   ? SectorColorFlag::purgeable
                                 : child->isUnscanned() ? SectorColorFlag::unscanned
                                                        : SectorColorFlag::hidden;
    DrawDrillingItemWithSubLevel(level, a, d, 0.0, 0.0, 0.0, flag);
    a += d;
  }
}

// False only when the sector is not to be drawn at this progress; one outside the painted area
// gives true with nothing painted, and the caller relies on that difference.
bool DrillPainter::DrawDrillingItemWithSubLevel(int level, double start, double delta, double hue,
                                                double saturation, double brightness, SectorColorFlag flag) {
  if (!FillDrillingSectorPath(path_, level, start, delta, nullptr, nullptr, flag)) return false;
  if (path_.isEmpty()) return true;
  DrawDrillingSector(path_, hue, saturation, brightness, flag, 1.0f);
  return true;
}

void DrillPainter::DrawDrillingSector(const QPainterPath& path, double hue, double saturation, double brightness,
                                      SectorColorFlag flag, float alpha) {
  // Only ordinary and small items use the hue, saturation and brightness passed in; the other
  // flags bring their own colour.
  const bool computed = flag == SectorColorFlag::ordinary || flag == SectorColorFlag::smallItems;
  // Unscanned items are filled plainly here, without their slices.
  QColor fill = computed ? SectorColors::hsb(SectorColors::hueForMidAngle(hue),
                                             flag == SectorColorFlag::smallItems ? saturation * 0.9 : saturation,
                                             brightness, 1.0)
                         : SectorColors::fillColor(flag, 0.0, 0.0, 0, 1.0f);
  fill.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  fillShape(path, fill);
  // The pen is kept between sectors and rebuilt only when the alpha changes.
  if (alpha != outlineAlpha_) {
    outlineAlpha_ = alpha;
    outlinePen_ = SectorColors::outlinePen(SectorColors::lineColor(alpha), kLineWidth);
  }
  painter_.strokePath(path, outlinePen_);
}
