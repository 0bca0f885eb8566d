#include "diagram/RingSectorFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;
// The widest outer arc, in pixels, of a sector treated as narrow.
constexpr double kNarrowPixels = 4.0;
// The farthest from the image's corner a centre or radius may lie, in pixels.
constexpr double kFarthestPixels = 1e6;

// The image a painter draws on when fill() can draw there too.
QImage* servedImage(QPainter& painter) {
  QPaintDevice* device = painter.device();
  QPaintEngine* engine = painter.paintEngine();
  if (!device || device->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster) {
    return nullptr;
  }
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_ARGB32_Premultiplied) return nullptr;
  if (!painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return nullptr;
  }
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale || transform.m11() <= 0.0 || transform.m11() != transform.m22()) {
    return nullptr;
  }
  return image;
}

// The device pixels the painter's clip lets through, rounded to whole
// pixels as the raster engine rounds a rectangle clip; empty when the clip
// is not one rectangle.
std::optional<QRect> clipArea(const QPainter& painter, const QTransform& toDevice) {
  if (!painter.hasClipping()) return QRect(QPoint(INT_MIN / 4, INT_MIN / 4), QPoint(INT_MAX / 4, INT_MAX / 4));
  if (painter.clipRegion().rectCount() != 1) return std::nullopt;
  const QRectF clip = toDevice.mapRect(painter.clipBoundingRect());
  const int left = qRound(clip.left());
  const int top = qRound(clip.top());
  return QRect(left, top, qRound(clip.right()) - left, qRound(clip.bottom()) - top);
}

// Each of the four 8-bit channels of `x` times `a` / 255.
inline uint32_t byteMul(uint32_t x, uint32_t a) {
  uint32_t redBlue = (x & 0xff00ffu) * a;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  uint32_t alphaGreen = ((x >> 8) & 0xff00ffu) * a;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return alphaGreen | redBlue;
}

// The first and the last pixel whose centre lies at or after, or at or
// before, position `x` of a row.
int firstPixelFrom(double x) { return static_cast<int>(std::ceil(x - 0.5)); }
int lastPixelTo(double x) { return static_cast<int>(std::floor(x - 0.5)); }

// Premultiplied `source` over `pixel`.
inline uint32_t over(uint32_t source, uint32_t pixel) { return source + byteMul(pixel, 255u - (source >> 24)); }

double clampUnit(double value) { return std::clamp(value, 0.0, 1.0); }

// A few disjoint stretches of a pixel row, in order, as positions of pixel
// centres: where a sector may reach, or covers pixels whole.
class Spans {
 public:
  struct Span {
    double from, to;
  };
  static constexpr double kFar = 1e9;

  static Spans none() { return {}; }
  static Spans all() { return of(-kFar, kFar); }
  static Spans of(double from, double to) {
    Spans spans;
    if (from <= to) spans.add(from, to);
    return spans;
  }
  // The two stretches of a row a circle band leaves on either side of a
  // hole, one without a hole, none when the hole takes the band in.
  static Spans aroundHole(double center, double half, double holeHalf) {
    if (holeHalf >= half) return none();
    if (holeHalf <= 0.0) return of(center - half, center + half);
    Spans spans;
    spans.add(center - half, center - holeHalf);
    spans.add(center + holeHalf, center + half);
    return spans;
  }

  // These stretches cut to [from, to].
  Spans within(double from, double to) const {
    Spans cut;
    for (const Span& span : *this) {
      const double start = std::max(span.from, from);
      const double end = std::min(span.to, to);
      if (start <= end) cut.add(start, end);
    }
    return cut;
  }

  bool empty() const { return count_ == 0; }
  const Span* begin() const { return spans_; }
  const Span* end() const { return spans_ + count_; }

  Spans operator&(const Spans& other) const {
    Spans both;
    for (const Span& mine : *this) {
      for (const Span& theirs : other) {
        const double from = std::max(mine.from, theirs.from);
        const double to = std::min(mine.to, theirs.to);
        if (from <= to) both.add(from, to);
      }
    }
    return both;
  }
  // Both stretches of two single stretches, joined where they meet.
  Spans operator|(const Spans& other) const {
    Spans either;
    std::array<Span, 2 * kMost> all;
    int count = 0;
    for (const Span& span : *this) all[count++] = span;
    for (const Span& span : other) all[count++] = span;
    std::sort(all.begin(), all.begin() + count, [](const Span& a, const Span& b) { return a.from < b.from; });
    for (int index = 0; index < count; ++index) {
      if (either.count_ > 0 && all[index].from <= either.spans_[either.count_ - 1].to) {
        either.spans_[either.count_ - 1].to = std::max(either.spans_[either.count_ - 1].to, all[index].to);
      } else {
        either.add(all[index].from, all[index].to);
      }
    }
    return either;
  }

 private:
  static constexpr int kMost = 4;
  void add(double from, double to) {
    if (count_ < kMost) spans_[count_++] = {from, to};
  }
  Span spans_[kMost];  // only the first count_ hold spans
  int count_ = 0;
};

// Whether angle `angle` lies on the sweep that runs clockwise from `from`.
bool onSweep(double angle, double from, double sweep) {
  double back = std::fmod(from - angle, kFullTurn);
  if (back < 0.0) back += kFullTurn;
  return back <= sweep;
}

}  // namespace

// A sector in device pixels, y downwards. The edges' signed distances are
// taken with y upwards, where the sweep runs clockwise from edge `from` to
// edge `to`, and are positive on the sector's side.
struct RingSectorFill::Sector {
  double centerX, centerY;
  double inner, outer;
  double fromSin, fromCos, toSin, toCos;
  bool whole;  // the whole ring: no edges
  bool reflex;  // more than half a turn: inside either edge's half-plane
  // So narrow that it covers few pixels whole: its rows are bounded by its
  // edges alone, and every pixel is weighed on its own.
  bool narrow;
  uint32_t color;  // premultiplied
  bool opaque;
  // How far across a pixel reaches towards each edge, from its centre:
  // half a pixel for an edge along a row or column, more for a slanted one.
  // Its coverage grows over that reach on both sides of the edge.
  double fromHalf = (std::abs(fromSin) + std::abs(fromCos)) / 2.0;
  double toHalf = (std::abs(toSin) + std::abs(toCos)) / 2.0;
  double fromRamp = 0.5 / fromHalf;
  double toRamp = 0.5 / toHalf;
  // The squared distances from the centre between which pixels lie wholly
  // inside the ring.
  double innerWhole = (inner + 0.5) * (inner + 0.5);
  double outerWhole = outer > 0.5 ? (outer - 0.5) * (outer - 0.5) : -1.0;

  // The box of the sector's corners and of the outer circle's points at
  // the four directions its sweep (clockwise from `from`) passes.
  QRectF bounds(double from, double sweep) const {
    if (whole || reflex) return QRectF(centerX - outer, centerY - outer, 2.0 * outer, 2.0 * outer);
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    const auto take = [&](double radius, double cosine, double sine) {
      const double x = centerX + radius * cosine;
      const double y = centerY - radius * sine;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    };
    for (double radius : {inner, outer}) {
      take(radius, fromCos, fromSin);
      take(radius, toCos, toSin);
    }
    constexpr double kQuarters[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    for (int quarter = 0; quarter < 4; ++quarter) {
      if (onSweep(quarter * kFullTurn / 4.0, from, sweep)) take(outer, kQuarters[quarter][0], kQuarters[quarter][1]);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
  }

  // Where on the row `dy` above the centre the sector may cover a pixel
  // (`reach`), and where it covers pixels whole (`inside`).
  void row(double dy, Spans& reach, Spans& inside) const {
    if (whole || reflex) {
      reach = ring(dy, outer + 0.5, inner - 0.5);
      inside = ring(dy, outer - 0.5, inner + 0.5);
      if (!whole) inside = inside & (pastFrom(dy) | pastTo(dy));
      return;
    }
    // Between the edges: value + slope * x is the distance past an edge.
    Bounds bounds;
    if (!bounds.take(-centerX * fromSin - dy * fromCos, fromSin, fromHalf) ||
        !bounds.take(dy * toCos + centerX * toSin, -toSin, toHalf)) {
      return;
    }
    if (narrow) {
      reach = Spans::of(bounds.reachFrom, bounds.reachTo);
      return;
    }
    reach = ring(dy, outer + 0.5, inner - 0.5).within(bounds.reachFrom, bounds.reachTo);
    if (!reach.empty() && bounds.insideFrom <= bounds.insideTo) {
      inside = ring(dy, outer - 0.5, inner + 0.5).within(bounds.insideFrom, bounds.insideTo);
    }
  }

  // The stretches of the row `dy` between circles of radius `hole` and
  // `rim` around the centre.
  Spans ring(double dy, double rim, double hole) const {
    const double rimSquared = rim * rim - dy * dy;
    if (rim <= 0.0 || rimSquared <= 0.0) return Spans::none();
    const double holeSquared = hole > 0.0 ? hole * hole - dy * dy : 0.0;
    return Spans::aroundHole(centerX, std::sqrt(rimSquared), holeSquared > 0.0 ? std::sqrt(holeSquared) : 0.0);
  }

  // Where on the row `dy` a pixel lies wholly past the edge whose distance
  // past it is value + slope * x, for pixels that reach `half` across.
  static Spans pastEdge(double value, double slope, double half) {
    if (std::abs(slope) < 1e-12) return value >= half ? Spans::all() : Spans::none();
    const double at = (half - value) / slope;
    return slope > 0.0 ? Spans::of(at, Spans::kFar) : Spans::of(-Spans::kFar, at);
  }
  Spans pastFrom(double dy) const { return pastEdge(-centerX * fromSin - dy * fromCos, fromSin, fromHalf); }
  Spans pastTo(double dy) const { return pastEdge(dy * toCos + centerX * toSin, -toSin, toHalf); }

  // The stretch of a row between an ordinary sector's two edges, widened
  // by a pixel's reach (reach) and narrowed by it (inside) on each side.
  struct Bounds {
    double reachFrom = -Spans::kFar, reachTo = Spans::kFar;
    double insideFrom = -Spans::kFar, insideTo = Spans::kFar;

    // Takes in the edge whose distance past it is value + slope * x, for
    // pixels that reach `half` across; false when the row lies wholly on
    // its far side.
    bool take(double value, double slope, double half) {
      if (std::abs(slope) < 1e-12) {
        if (value < -half) return false;
        if (value < half) insideTo = -Spans::kFar;
        return true;
      }
      const double reachBound = (-half - value) / slope;
      const double insideBound = reachBound + 2.0 * half / slope;
      if (slope > 0.0) {
        reachFrom = std::max(reachFrom, reachBound);
        insideFrom = std::max(insideFrom, insideBound);
      } else {
        reachTo = std::min(reachTo, reachBound);
        insideTo = std::min(insideTo, insideBound);
      }
      return reachFrom <= reachTo;
    }
  };

  // How much of the pixel whose centre is (x, y) the sector covers, 0 to 1.
  // The pixels weighed one by one lie on edges, where which way a test goes
  // cannot be foreseen, so it has one branch only: most of them lie on the
  // edges between sectors, well inside the ring, and need no square root.
  [[gnu::always_inline]] double coverage(double x, double y) const {
    const double dx = x - centerX;
    const double dy = centerY - y;
    const double pastFrom = clampUnit((dx * fromSin - dy * fromCos) * fromRamp + 0.5);
    const double pastTo = clampUnit((dy * toCos - dx * toSin) * toRamp + 0.5);
    const double between = reflex ? std::max(pastFrom, pastTo) : std::max(0.0, pastFrom + pastTo - 1.0);
    const double angular = whole ? 1.0 : between;
    const double squared = dx * dx + dy * dy;
    if (squared >= innerWhole && squared <= outerWhole) return angular;
    const double radius = std::sqrt(squared);
    const double radial = clampUnit(std::min(radius + 0.5, outer) - std::max(radius - 0.5, inner));
    return radial * angular;
  }
};

RingSectorFill::RingSectorFill(QPainter& painter) {
  QImage* image = servedImage(painter);
  if (!image) return;
  toDevice_ = painter.deviceTransform();
  const std::optional<QRect> clip = clipArea(painter, toDevice_);
  if (!clip) return;
  area_ = image->rect() & *clip;
  image_ = image;
  // The pixels the painter draws into: it detached them when it began.
  pixels_ = const_cast<uchar*>(image->constBits());
  bytesPerLine_ = image->bytesPerLine();
}

bool RingSectorFill::fill(QPointF center, double inner, double outer, double from, double sweep, const QColor& color) {
  if (!image_) return false;
  const double scale = toDevice_.m11();
  const QPointF deviceCenter = toDevice_.map(center);
  // Positions stay far inside the range of pixel indices; anything else is
  // left to Qt, which copes with any shape.
  const auto modest = [](double value) { return std::abs(value) < kFarthestPixels; };
  if (!modest(deviceCenter.x()) || !modest(deviceCenter.y()) || !modest(outer * scale) || !(inner >= 0.0) ||
      !std::isfinite(from) || std::isnan(sweep)) {
    return false;
  }
  if (!(sweep > 0.0) || !(outer > inner) || area_.isEmpty()) return true;
  const double to = from - std::min(sweep, kFullTurn);
  const QRgb premultiplied = qPremultiply(color.rgba());
  const bool whole = sweep >= kFullTurn;
  const bool reflex = sweep > std::numbers::pi;
  const bool narrow = !whole && !reflex && sweep * outer * scale < kNarrowPixels;
  const Sector sector{deviceCenter.x(), deviceCenter.y(), inner * scale, outer * scale,
                      std::sin(from), std::cos(from), std::sin(to), std::cos(to),
                      whole, reflex, narrow, premultiplied, qAlpha(premultiplied) == 255};
  if (qAlpha(premultiplied) == 0) return true;

  // A pixel wider all round than the shape's own box.
  const QRectF bounds = sector.bounds(from, sweep);
  const QRect box =
      QRect(QPoint(static_cast<int>(std::floor(bounds.left())) - 1, static_cast<int>(std::floor(bounds.top())) - 1),
            QPoint(static_cast<int>(std::ceil(bounds.right())) + 1, static_cast<int>(std::ceil(bounds.bottom())) + 1)) &
      area_;
  if (box.isEmpty()) return true;

  for (int y = box.top(); y <= box.bottom(); ++y) fillRow(sector, y, box.left(), box.right());
  return true;
}

void RingSectorFill::fillRow(const Sector& sector, int y, int left, int right) const {
  const double dy = sector.centerY - (y + 0.5);
  Spans reachable;
  Spans whole;
  sector.row(dy, reachable, whole);
  if (reachable.empty()) return;
  auto* line = reinterpret_cast<uint32_t*>(pixels_ + static_cast<qsizetype>(y) * bytesPerLine_);
  const double centerY = y + 0.5;
  const auto edge = [&](int from, int to) {
    // A coverage of 0 leaves the pixel as it is and one of 255 writes the
    // colour, so no pixel needs a branch.
    for (int x = from; x <= to; ++x) {
      const auto alpha = static_cast<uint32_t>(sector.coverage(x + 0.5, centerY) * 255.0 + 0.5);
      line[x] = over(byteMul(sector.color, alpha), line[x]);
    }
  };
  const auto solid = [&](int from, int to) {
    if (sector.opaque) {
      std::fill(line + from, line + to + 1, sector.color);
    } else {
      for (int x = from; x <= to; ++x) line[x] = over(sector.color, line[x]);
    }
  };
  int painted = left - 1;
  for (const Spans::Span& span : reachable) {
    // Pixels whose centres lie in the span, each once; those wholly
    // covered go in runs.
    const int from = std::max(painted + 1, firstPixelFrom(span.from));
    const int to = std::min(right, lastPixelTo(span.to));
    int x = from;
    for (const Spans::Span& inside : whole) {
      const int insideFrom = std::max(x, firstPixelFrom(inside.from));
      const int insideTo = std::min(to, lastPixelTo(inside.to));
      if (insideFrom > insideTo) continue;
      edge(x, insideFrom - 1);
      solid(insideFrom, insideTo);
      x = insideTo + 1;
    }
    edge(x, to);
    painted = std::max(painted, to);
  }
}
