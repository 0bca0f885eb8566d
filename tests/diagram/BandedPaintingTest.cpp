#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <numbers>
#include <string>

#include "DiagramFixtures.h"
#include "diagram/BandedPainting.h"
#include "diagram/PaintedArea.h"
#include "diagram/RingGeometry.h"
#include "diagram/SectorItem.h"

namespace {

// Five levels of folders of uneven sizes, so that sectors of every ring
// cross the borders between bands; the first child of the root holds three
// quarters of it, so that on every ring a sector of it spans well past one
// of the four directions.
struct WideTreeFixture : DiagramFixture, TreeFixture {
  WideTreeFixture() : DiagramFixture(300.0) {
    top = root("/wide");
    fill(top, 1, 7, 1);
    finish(top);
    show(top);
  }
  void fill(FolderSystemItem* parent, int depth, int children, int64_t weight) {
    for (int index = 0; index < children; ++index) {
      const std::string name = "n" + std::to_string(depth) + "_" + std::to_string(index);
      const int64_t childWeight = depth == 1 && index == 0 ? 18 : weight;
      if (depth < 5) {
        fill(folder(parent, name), depth + 1, 3 + (index * 5) % 4, childWeight);
      } else {
        file(parent, name, childWeight * (1000 + 7919 * index % 5000));
      }
    }
  }
  QImage paint(int bands, qreal ratio) const {
    const int pixels = static_cast<int>(side() * ratio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    controller->DrawRadialSructure(image, bands);
    return image;
  }
  FolderSystemItem* top;
};

// How many rows of `image` hold anything.
int paintedRows(const QImage& image) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) != 0) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

}  // namespace

TEST(BandedPainting, BandsPaintWhatOnePainterPaints) {
  WideTreeFixture diagram;
  const FileSystemItem* big = diagram.top->childrenArray()[0];
  const double bigMiddle = SizeRatio::of(big->gettotalsize(), diagram.top->gettotalsize()) / 2.0;
  // As drawn, and turned so that the large sector is centred on 12 and on
  // 6 o'clock.
  for (const double turn : {0.0, bigMiddle, bigMiddle + 0.5}) {
    RingGeometry::setStartAngle(std::numbers::pi / 2.0 + 2.0 * std::numbers::pi * turn);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
      const QImage whole = diagram.paint(1, ratio);
      ASSERT_GT(paintedRows(whole), whole.height() * 9 / 10) << "ratio " << ratio;
      for (const int bands : {2, 3, 4}) {
        EXPECT_TRUE(diagram.paint(bands, ratio) == whole) << bands << " bands, ratio " << ratio << ", turn " << turn;
      }
    }
  }
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
  // A drill frame, with its moving sectors and the faded root diagram.
  diagram.controller->startDrillInAnumation(static_cast<FolderSystemItem*>(diagram.top->childrenArray()[0]));
  diagram.frame(0.4f);
  const QImage frame = diagram.paint(1, 1.0);
  ASSERT_GT(paintedRows(frame), frame.height() * 9 / 10);
  EXPECT_TRUE(diagram.paint(4, 1.0) == frame) << "drill frame";
}

TEST(BandedPainting, EveryBandPaintsOnlyItsOwnRows) {
  QImage image(10, 9, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  BandedPainting::paint(image, 3, [](QPainter& painter, int band) {
    painter.fillRect(QRect(0, 0, 10, 9), QColor(band * 100, 0, 0));
  });
  for (int y = 0; y < 9; ++y) EXPECT_EQ(qRed(image.pixel(5, y)), y / 3 * 100) << "row " << y;
}

// The bands share one image's pixels from several threads: only the
// calling thread may write the image's own data (a non-const call such as
// bits() counts a detach even when nothing is copied, and would race there).
// So however many bands paint, the image is detached once, in place, and
// its cache key moves by that one detach.
TEST(BandedPainting, OnlyTheCallingThreadWritesTheSharedImage) {
  for (const int bands : {1, 2, 4}) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const uchar* pixels = image.constBits();
    const qint64 key = image.cacheKey();
    BandedPainting::paint(image, bands, [](QPainter& painter, int) { painter.fillRect(QRect(0, 0, 16, 16), Qt::red); });
    EXPECT_EQ(image.constBits(), pixels) << bands << " bands";
    EXPECT_EQ(image.cacheKey(), key + 1) << bands << " bands";
    EXPECT_EQ(image.pixel(8, 15), QColor(Qt::red).rgb()) << bands << " bands";
  }
}

TEST(BandedPainting, ThePointedSectorFollowsItsItemWhereverItLies) {
  WideTreeFixture diagram;
  // The last child of the root ends at 12 o'clock: with the diagram turned
  // half a turn it lies in the bottom band.
  RingGeometry::setStartAngle(-std::numbers::pi / 2.0);
  const ChildList& children = diagram.top->childrenArray();
  FileSystemItem* last = children[children.size() - 1];
  diagram.controller->setHiliteOnRadial(last);
  ASSERT_EQ(diagram.pointed().item(), last);
  // The first child gives way to a file a hundredth of the turn larger, as
  // a scan that goes on would; the full turn stays what it was until the
  // scan reports it.
  const int64_t shownTotal = diagram.top->gettotalsize();
  FileSystemItem* first = children[0];
  const int64_t larger = first->gettotalsize() + shownTotal / 100;
  diagram.top->replaceChild(
      first, FileSystemItem::initWithPathSizeNoParent(diagram.arena, "n1_0", diagram.top, larger, 0, false, false));
  diagram.top->growTotal(shownTotal / 100);
  diagram.paint(4, 1.0);
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
  const double angle = diagram.controller->contextMenuContollerGetCurrentPointedSector()->m_dSkAngle();
  EXPECT_NEAR(angle, SizeRatio::of(diagram.top->gettotalsize() - last->gettotalsize(), shownTotal), 1e-9);
}

TEST(RingGeometry, SectorBoundsHoldTheOutlineAndLittleMore) {
  RingGeometry geometry;
  geometry.setFrame(QPointF(200.0, 150.0), 100.0f);
  geometry.setSubLevels(3);
  struct Case {
    int level;
    double start;
    double span;
  };
  // Spans within a quarter, across one or more of the four directions, a
  // whole turn, and slices of the root disc.
  const Case cases[] = {{1, 0.0, 0.1}, {2, 0.2, 0.1}, {3, 0.05, 0.3}, {3, 0.9, 0.2}, {1, 0.1, 0.8}, {2, 0.0, 1.0}, {0, 0.3, 0.25}, {0, 0.0, 1.0}, {3, 0.74, 0.02}, {2, 0.49, 0.52}};
  for (const double startAngle : {std::numbers::pi / 2.0, 1.0, -2.5}) {
    RingGeometry::setStartAngle(startAngle);
    for (const Case& c : cases) {
      const QRectF outline = geometry.sectorPath(c.level, c.start, c.span).boundingRect();
      const QRectF bounds = geometry.sectorBounds(c.level, c.start, c.span);
      const std::string name = "ring " + std::to_string(c.level) + " from " + std::to_string(c.start) + " over " +
                               std::to_string(c.span) + ", start angle " + std::to_string(startAngle);
      EXPECT_TRUE(bounds.adjusted(-0.01, -0.01, 0.01, 0.01).contains(outline)) << name;
      EXPECT_TRUE(outline.adjusted(-0.2, -0.2, 0.2, 0.2).contains(bounds)) << name;
    }
  }
  RingGeometry::setStartAngle(std::numbers::pi / 2.0);
}

// A band whose clip holds the whole diagram can miss nothing; one that
// holds part of it still leaves out the shapes outside.
TEST(PaintedArea, OnlyAClipThatCutsTheDrawingLeavesShapesOut) {
  QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  const QRectF drawing(50, 50, 300, 300);
  const QRectF topLeft(60, 60, 20, 20);
  const QRectF bottomRight(320, 320, 20, 20);
  struct Case {
    const char* what;
    QRectF clip;  // none when empty
    bool partial;
    bool missesBottomRight;
  } cases[] = {
      {"no clip", QRectF(), false, false},
      {"a clip holding the drawing", QRectF(0, 0, 400, 400), false, false},
      {"a clip too tight for the outlines", QRectF(50, 50, 300, 300), true, false},
      {"the top half", QRectF(0, 0, 400, 200), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    painter.setClipping(false);
    if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
    const PaintedArea area(painter, drawing);
    EXPECT_EQ(area.isPartial(), c.partial);
    EXPECT_FALSE(area.misses(topLeft));
    EXPECT_EQ(area.misses(bottomRight), c.missesBottomRight);
  }
}
