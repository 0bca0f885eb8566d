/*
 * Feeds sizes to a usage bar with three test categories and checks how the bar shares out,
 * animates and draws its width. A segment that gets a size reports the change to its bar through a
 * delegate; the bar keeps the total and the loaded count and divides its width, less 2 pixels per
 * gap, in proportion to the sizes. A segment's width() is the target, shownWidth() the value the
 * animation has reached, and QWidget::width() the laid-out whole pixels. The animation duration
 * factor is shared by the whole process, so tests set it before giving sizes and it is put back to
 * 1 afterwards.
 */
#include "promo/UniversalDiagramViewController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QParallelAnimationGroup>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EventLoop.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "promo/SegmentInfoPopover.h"
#include "promo/UniversalDiagramView.h"

// A category type of the tests' own: three fruits, and a fourth raw value
// outside the cases that has no segment.
enum class BarFruit {
  apple = 0,
  pear = 1,
  plum = 2,
  notACase = 9
};

// Lets the enum serve as a hash key. It stands next to the enum in the global namespace so that
// argument-dependent lookup finds it from inside Qt's templates.
inline size_t qHash(BarFruit fruit, size_t seed = 0) { return ::qHash(int(fruit), seed); }

// Supplies what the bar template needs to know about a category type. The order of allCases is the
// order of the segments, and a value left out of it, such as notACase, gets no segment.
template <>
struct EnumWithCategoryDescription<BarFruit> {
  static const QList<BarFruit>& allCases() {
    static const QList<BarFruit> cases = {BarFruit::apple, BarFruit::pear, BarFruit::plum};
    return cases;
  }
  // A value outside the cases falls through to blue, just as categoryName falls through to "Plum".
  static QColor categoryColor(BarFruit fruit) {
    return fruit == BarFruit::apple ? QColor(Qt::red) : fruit == BarFruit::pear ? QColor(Qt::green)
                                                                                : QColor(Qt::blue);
  }
  static QString categoryName(BarFruit fruit) {
    return fruit == BarFruit::apple  ? QStringLiteral("Apple")
           : fruit == BarFruit::pear ? QStringLiteral("Pear")
                                     : QStringLiteral("Plum");
  }
};

namespace {

using FruitBar = UniversalDiagramViewController<BarFruit>;
using FruitSegment = UniversalDiagramSegmentView<BarFruit>;

// The bar is 302 wide: 300 to share once two segments show.
constexpr int kBarWidth = 302;

class UsageBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // With factor 0 a move ends at once, so tests can read final widths without waiting. Tests
    // about movement raise the factor in their own body.
    DiskUsageAnimationTiming::setDurationFactor(0);
    host.resize(kBarWidth + 20, 40);
    bar.view()->setParent(&host);
    bar.view()->setGeometry(10, 20, kBarWidth, 12);
    host.show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { DiskUsageAnimationTiming::setDurationFactor(1); }

  FruitSegment* segment(BarFruit fruit) { return bar.segments().value(fruit); }
  // Looks for a running group among the bar's descendants, so a group that has finished or been
  // deleted counts as no animation.
  bool isAnimating() {
    for (auto* group : bar.findChildren<QParallelAnimationGroup*>()) {
      if (group->state() == QAbstractAnimation::Running) return true;
    }
    return false;
  }

  // Declared before bar, so bar is destroyed first, while the widget its view was placed in still
  // exists.
  QWidget host;
  FruitBar bar;
};

TEST_F(UsageBarFixture, OneHiddenSegmentPerCaseInCaseOrderUntilSizesArrive) {
  ASSERT_EQ(bar.segments().size(), 3);
  auto* layout = bar.view()->segmentsLayout();
  const QList<BarFruit>& cases = EnumWithCategoryDescription<BarFruit>::allCases();
  for (int index = 0; index < cases.size(); ++index) {
    FruitSegment* shown = segment(cases[index]);
    // Hidden segments keep their place in the layout, which is why the item index equals the case
    // index before any size arrives.
    EXPECT_EQ(layout->itemAt(index)->widget(), shown);
    EXPECT_EQ(shown->categoryType(), cases[index]);
    EXPECT_EQ(shown->backgroundColor(), EnumWithCategoryDescription<BarFruit>::categoryColor(cases[index]));
    EXPECT_TRUE(shown->isHidden());
    EXPECT_FALSE(shown->isLoaded());
  }
  EXPECT_EQ(layout->spacing(), 2);
  EXPECT_EQ(bar.overallSize(), 0);
  EXPECT_EQ(bar.amountOfLoadedSegments(), 0);
}

// The sizes are applied in order and may name a category twice. The loaded count goes by
// categories that received a size, and a size of 0 counts too.
struct SizeSequenceCase {
  std::string name;
  std::vector<std::pair<BarFruit, qint64>> sizes;
  qint64 overallSize;
  int loaded;
  // The wanted width of every shown segment; the others stay hidden.
  std::map<BarFruit, double> widths;
};

TEST_F(UsageBarFixture, SizeSequencesShareTheWidthLessTheGapsOfLoadedSegments) {
  // With two loaded segments 302 - 2 = 300 is shared, so 300 of 400 gets 225. With three, 302 - 2
  // * 2 = 298 is left, so 300 of 400 gets 223.5 and 100 gets 74.5; the segment of size 0 still
  // costs its gap.
  const std::vector<SizeSequenceCase> cases = {
      {"first size takes the whole width", {{BarFruit::pear, 500}}, 500, 1, {{BarFruit::pear, 302}}},
      {"300 and 100 share 3:1 after one gap",
       {{BarFruit::apple, 300}, {BarFruit::pear, 100}},
       400,
       2,
       {{BarFruit::apple, 225}, {BarFruit::pear, 75}}},
      {"the same size again changes nothing",
       {{BarFruit::apple, 300}, {BarFruit::pear, 100}, {BarFruit::apple, 300}},
       400,
       2,
       {{BarFruit::apple, 225}, {BarFruit::pear, 75}}},
      {"300 to 200 moves the total by -100",
       {{BarFruit::apple, 300}, {BarFruit::pear, 100}, {BarFruit::apple, 200}},
       300,
       2,
       {{BarFruit::apple, 200}, {BarFruit::pear, 100}}},
      {"a size of 0 shows at width 0 and keeps its gap",
       {{BarFruit::apple, 300}, {BarFruit::pear, 0}, {BarFruit::plum, 100}},
       400,
       3,
       {{BarFruit::apple, 223.5}, {BarFruit::pear, 0}, {BarFruit::plum, 74.5}}},
      {"equal thirds round their running total",
       {{BarFruit::apple, 1}, {BarFruit::pear, 1}, {BarFruit::plum, 1}},
       3,
       3,
       {{BarFruit::apple, 298.0 / 3}, {BarFruit::pear, 298.0 / 3}, {BarFruit::plum, 298.0 / 3}}},
      {"all sizes 0 give widths 0",
       {{BarFruit::apple, 0}, {BarFruit::plum, 0}},
       0,
       2,
       {{BarFruit::apple, 0}, {BarFruit::plum, 0}}},
      {"a category without a segment is ignored",
       {{BarFruit::notACase, 700}, {BarFruit::plum, 50}},
       50,
       1,
       {{BarFruit::plum, 302}}},
  };
  for (const SizeSequenceCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    QWidget freshHost;
    // Each case needs its own bar, because totals and loaded counts build up. The fixture still
    // matters here for its duration factor of 0.
    FruitBar fresh;
    fresh.view()->setParent(&freshHost);
    fresh.view()->resize(kBarWidth, 12);
    freshHost.show();
    for (const auto& [fruit, size] : testCase.sizes) fresh.setSegmentSize(size, fruit);
    QCoreApplication::processEvents();

    EXPECT_EQ(fresh.overallSize(), testCase.overallSize);
    EXPECT_EQ(fresh.amountOfLoadedSegments(), testCase.loaded);
    double sum = 0;
    int laidOutSum = 0;
    for (const BarFruit fruit : EnumWithCategoryDescription<BarFruit>::allCases()) {
      FruitSegment* shown = fresh.segments().value(fruit);
      const auto expected = testCase.widths.find(fruit);
      if (expected == testCase.widths.end()) {
        EXPECT_TRUE(shown->isHidden()) << int(fruit);
        continue;
      }
      EXPECT_FALSE(shown->isHidden()) << int(fruit);
      EXPECT_DOUBLE_EQ(shown->width(), expected->second) << int(fruit);
      EXPECT_DOUBLE_EQ(shown->shownWidth(), expected->second) << int(fruit) << ": the animation has ended";
      sum += shown->width();
      // The qualified call is needed because the segment's own width() hides QWidget's and returns
      // the fractional target.
      laidOutSum += shown->QWidget::width();
    }
    const int gaps = 2 * (testCase.loaded - 1);
    if (testCase.overallSize > 0) {
      EXPECT_DOUBLE_EQ(sum + gaps, kBarWidth);
      // Targets can be fractions while pixels cannot. Thirds of 298 are 99.33 each; rounding the
      // running total to 99, 199 and 298 gives 99, 100 and 99 pixels, where rounding each alone
      // would lose one.
      EXPECT_EQ(laidOutSum + gaps, kBarWidth) << "the laid-out segments fill the row to the last pixel";
    } else {
      // A total of 0 gives no proportions to share by, so the widths must be 0 and the row is not
      // filled.
      EXPECT_EQ(sum, 0);
    }
  }
}

// The laid-out widths of the shown segments and the gaps between them.
int laidOutRowWidth(FruitBar& bar) {
  int width = 0;
  int shown = 0;
  for (const BarFruit fruit : EnumWithCategoryDescription<BarFruit>::allCases()) {
    FruitSegment* segment = bar.segments().value(fruit);
    if (segment->isHidden()) continue;
    width += segment->QWidget::width();
    ++shown;
  }
  // The lower bound keeps a row without shown segments at 0 instead of -2.
  return width + 2 * std::max(0, shown - 1);
}

TEST_F(UsageBarFixture, ResizingTheBarSharesItsNewWidthAtOnce) {
  // A factor above 0 keeps the moves running when the first resize arrives, so the test shows that
  // resizing ends them.
  DiskUsageAnimationTiming::setDurationFactor(0.4);
  bar.setSegmentSize(200, BarFruit::apple);
  bar.setSegmentSize(100, BarFruit::pear);
  bar.setSegmentSize(100, BarFruit::plum);
  ASSERT_TRUE(isAnimating());
  // Three loaded segments have two gaps, so 528 leaves 524 and apple, with half the total, gets
  // 262. At width 4 the gaps use up the bar and the segments shrink to 0.
  for (const int newWidth : {528, 301, 97, 1000, 4}) {
    SCOPED_TRACE(newWidth);
    bar.view()->resize(newWidth, 12);
    EXPECT_EQ(bar.segmentsStackView()->width(), newWidth);
    const double available = newWidth - 4;
    EXPECT_DOUBLE_EQ(segment(BarFruit::apple)->width(), available / 2);
    EXPECT_DOUBLE_EQ(segment(BarFruit::pear)->width(), available / 4);
    for (const BarFruit fruit : {BarFruit::apple, BarFruit::pear, BarFruit::plum}) {
      EXPECT_DOUBLE_EQ(segment(fruit)->shownWidth(), segment(fruit)->width()) << "no move is left under way";
    }
    EXPECT_EQ(laidOutRowWidth(bar), newWidth);
    EXPECT_FALSE(isAnimating()) << "a resize animates nothing";
    // The widths above are checked before events run, so the resize itself must have set them. The
    // layout then gets its turn to position the segments.
    QCoreApplication::processEvents();
    // QRect::right() is the last pixel inside the rectangle, hence the 1 added to get the edge.
    EXPECT_EQ(segment(BarFruit::plum)->geometry().right() + 1, newWidth) << "the last segment ends at the right edge";
  }
}

TEST(UsageBarLayout, SizesThatArriveBeforeTheFirstLayoutFillTheBarOnceShown) {
  DiskUsageAnimationTiming::setDurationFactor(0);
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  column->setContentsMargins(0, 0, 0, 0);
  FruitBar bar;
  column->addWidget(bar.view());
  // The sizes arrive while the bar has no final width yet, so the shares must be worked out again
  // when the layout gives it 528 pixels.
  bar.setSegmentSize(300, BarFruit::apple);
  bar.setSegmentSize(100, BarFruit::pear);
  host.resize(528, 12);
  host.show();
  QCoreApplication::processEvents();
  // Put back before the assertion below, which would leave the test early on failure and let later
  // tests run with factor 0.
  DiskUsageAnimationTiming::setDurationFactor(1);

  ASSERT_EQ(bar.segmentsStackView()->width(), 528);
  // One gap leaves 528 - 2 = 526, and 300 of 400 is three quarters of that, 394.5.
  EXPECT_DOUBLE_EQ(bar.segments().value(BarFruit::apple)->width(), 526 * 0.75);
  EXPECT_EQ(laidOutRowWidth(bar), 528);
}

TEST_F(UsageBarFixture, ShownSegmentsSitSideBySideWithTwoPixelGaps) {
  bar.setSegmentSize(300, BarFruit::apple);
  bar.setSegmentSize(100, BarFruit::plum);
  QCoreApplication::processEvents();
  const QRect apple = segment(BarFruit::apple)->geometry();
  const QRect plum = segment(BarFruit::plum)->geometry();
  EXPECT_EQ(apple.left(), 0);
  EXPECT_EQ(apple.width(), 225);
  // Apple covers pixels 0 to 224, so plum starts at 224 + 1 + 2 = 227.
  EXPECT_EQ(plum.left(), apple.right() + 1 + 2) << "the hidden pear takes neither room nor gap";
  EXPECT_EQ(plum.width(), 75);
  EXPECT_EQ(apple.height(), 12);
}

TEST_F(UsageBarFixture, AnEqualSizeStartsNoAnimationAndAChangedOneAnimatesEveryWidth) {
  DiskUsageAnimationTiming::setDurationFactor(0.2);
  bar.setSegmentSize(300, BarFruit::apple);
  bar.setSegmentSize(100, BarFruit::pear);
  EXPECT_TRUE(isAnimating());
  ASSERT_TRUE(processEventsUntil([&] { return !isAnimating(); }));
  EXPECT_DOUBLE_EQ(segment(BarFruit::apple)->shownWidth(), 225);

  bar.setSegmentSize(300, BarFruit::apple);
  EXPECT_FALSE(isAnimating());
  EXPECT_EQ(bar.overallSize(), 400);

  bar.setSegmentSize(200, BarFruit::apple);
  ASSERT_TRUE(isAnimating());
  EXPECT_EQ(bar.overallSize(), 300);
  EXPECT_DOUBLE_EQ(segment(BarFruit::apple)->width(), 200);
  EXPECT_DOUBLE_EQ(segment(BarFruit::pear)->width(), 100);
  // Pear's target is already 100, but no events have run since the size changed, so the width on
  // show is still the 75 of the previous sharing.
  EXPECT_DOUBLE_EQ(segment(BarFruit::pear)->shownWidth(), 75) << "the width moves, it does not jump";
  ASSERT_TRUE(processEventsUntil([&] { return !isAnimating(); }));
  EXPECT_DOUBLE_EQ(segment(BarFruit::pear)->shownWidth(), 100);
}

TEST_F(UsageBarFixture, ANewSizeDuringAMoveStartsFromWhereTheWidthIs) {
  DiskUsageAnimationTiming::setDurationFactor(0.4);
  bar.setSegmentSize(100, BarFruit::apple);
  bar.setSegmentSize(100, BarFruit::pear);
  ASSERT_TRUE(processEventsUntil([&] { return !isAnimating(); }));
  bar.setSegmentSize(300, BarFruit::apple);
  // Apple is on its way from 150 to 225 here. Catching it beyond 160 leaves room to tell a move
  // that continues from there from one that jumps to its new target of 150.
  ASSERT_TRUE(processEventsUntil([&] { return segment(BarFruit::apple)->shownWidth() > 160; }));
  bar.setSegmentSize(100, BarFruit::apple);
  EXPECT_GT(segment(BarFruit::apple)->shownWidth(), 150);
  ASSERT_TRUE(processEventsUntil([&] { return !isAnimating(); }));
  EXPECT_DOUBLE_EQ(segment(BarFruit::apple)->shownWidth(), 150);
  EXPECT_DOUBLE_EQ(segment(BarFruit::pear)->shownWidth(), 150);
}

TEST_F(UsageBarFixture, WithoutDurationTheMoveEndsAndItsCompletionClosesAStrayPopover) {
  bar.setSegmentSize(100, BarFruit::apple);
  FruitSegment* apple = segment(BarFruit::apple);
  // Places the cursor far below the 40 pixel high host, so it is over no segment and the popover
  // counts as stray.
  QCursor::setPos(host.mapToGlobal(QPoint(100, 300)));
  apple->showPopover();
  ASSERT_TRUE(apple->segmentInfoPopover()->isShown());

  bar.setSegmentSize(50, BarFruit::pear);
  // The fixture's factor of 0 makes the width final on return: 50 of 150 is a third of 300. The
  // popover's closing may need the event loop, so it is waited for.
  EXPECT_DOUBLE_EQ(segment(BarFruit::pear)->shownWidth(), 100);
  ASSERT_TRUE(processEventsUntil([&] { return !apple->segmentInfoPopover()->isShown(); }))
      << "the group's completion refreshes the tracking and closes the popover";
}

// What a segment tells its bar, recorded.
class RecordingDiagramDelegate : public DiskDiagramDelegate {
 public:
  void addToOverallSize(qint64 delta) override { log.push_back("add " + std::to_string(delta)); }
  void updateSegmentWidths() override { log.push_back("widths"); }
  void increaseLoadedSegmentsCount() override { log.push_back("loaded"); }
  bool isCursorChangingEnabled() const override { return cursorChanging; }
  void setIsCursorChangingEnabled(bool enabled) override { cursorChanging = enabled; }
  // Returns the log and empties it, so each step is compared with its own calls alone.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  bool cursorChanging = true;
};

TEST(UsageBarSegment, ReportsFirstChangedAndUnchangedSizesToItsBar) {
  RecordingDiagramDelegate delegate;
  FruitSegment segment;
  segment.setDelegate(&delegate);
  using Log = std::vector<std::string>;
  // The expected order matters: count and total are reported before the widths are asked for,
  // since gaps depend on the one and shares on the other. Going from 300 to 200 reports the
  // difference, -100, and a missing size reports nothing.
  const std::vector<std::pair<std::optional<qint64>, Log>> steps = {
      {std::nullopt, {}},
      {300, {"loaded", "add 300", "widths"}},
      {300, {}},
      {200, {"add -100", "widths"}},
      {std::nullopt, {}},
  };
  for (const auto& [size, expected] : steps) {
    segment.setSize(size);
    EXPECT_EQ(delegate.take(), expected) << (size ? *size : -1);
  }
  // The last step passed no size, yet the segment stays shown and loaded: a missing size does not
  // undo an earlier one.
  EXPECT_FALSE(segment.isHidden());
  EXPECT_TRUE(segment.isLoaded());
}

TEST(UsageBarSegment, WithoutABarASegmentStillShowsItsSize) {
  FruitSegment segment;
  segment.setSize(42);
  EXPECT_FALSE(segment.isHidden());
  EXPECT_TRUE(segment.isLoaded());
  EXPECT_EQ(segment.size(), 42);
  // Widths are handed out by the bar, so a segment without one stays at 0 although it is shown.
  EXPECT_DOUBLE_EQ(segment.width(), 0);
}

TEST(UsageBarSegment, ThePopoverTextNamesTheCategoryAndItsFormattedSize) {
  FruitSegment segment;
  EXPECT_EQ(segment.popoverText(), QStringLiteral(": 0 bytes"));
  segment.setCategoryType(BarFruit::plum);
  segment.setSize(1000);
  // The unit is 1024 bytes: 1000 / 1024 is 0.977, shown as 0.98 KB. Before a category is set the
  // name part is simply empty.
  EXPECT_EQ(segment.popoverText(), QStringLiteral("Plum: 0.98 KB"));
}

TEST_F(UsageBarFixture, TheStyleReachesTheBarTheNamedSegmentAndEveryPopover) {
  ButtonShadow shadow;
  // The offset is given with y pointing up, so -2 means downward. Qt's y axis points down, which
  // is why the effect is expected to have +2.
  shadow.offset = QPointF(0, -2);
  shadow.blurRadius = 6;
  FruitBar::DiagramUIConfigurator style;
  style.borderColor = QColor(Qt::darkGray);
  style.borderWidth = 1.5;
  style.cornerRadius = 6;
  style.segmentsUIConfigurator = DiagramSegmentUIConfigurator<BarFruit>{BarFruit::pear, shadow};
  style.segmentPopoverUIConfigurator = DiagramSegmentPopoverUIConfigurator{3, nullptr, QColor(Qt::yellow)};
  bar.setStyleConfigurator(style);

  EXPECT_EQ(bar.view()->borderColor(), QColor(Qt::darkGray));
  EXPECT_DOUBLE_EQ(bar.view()->borderWidth(), 1.5);
  EXPECT_DOUBLE_EQ(bar.view()->cornerRadius(), 6);
  for (const BarFruit fruit : EnumWithCategoryDescription<BarFruit>::allCases()) {
    FruitSegment* styled = segment(fruit);
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(styled->shadowView()->graphicsEffect());
    if (fruit == BarFruit::pear) {
      ASSERT_TRUE(effect);
      EXPECT_EQ(effect->offset(), QPointF(0, 2)) << "the design's downward shadow points down on screen";
      EXPECT_DOUBLE_EQ(effect->blurRadius(), 6);
    } else {
      EXPECT_FALSE(effect) << "only the named segment is restyled";
    }
    ASSERT_TRUE(styled->popoverVC()->styleConfigurator());
    EXPECT_DOUBLE_EQ(styled->popoverVC()->layerCornerRadius(), 3);
  }

  // Pear is the only loaded segment and fills the bar. Its plain green makes a shadow measurable
  // as a lower green value near the top than 8 pixels further down.
  bar.setSegmentSize(100, BarFruit::pear);
  QCoreApplication::processEvents();
  const QImage picture = host.grab().toImage();
  const QPoint pearTop = segment(BarFruit::pear)->mapTo(&host, QPoint(40, 0));
  EXPECT_LT(QColor(picture.pixel(pearTop)).green(), QColor(picture.pixel(pearTop + QPoint(0, 8))).green())
      << "the strip above the segment casts its shadow into the segment's top";

  // No category means the style applies to every segment, and no shadow means an existing one is
  // removed, so pear loses its effect too.
  style.segmentsUIConfigurator = DiagramSegmentUIConfigurator<BarFruit>{std::nullopt, std::nullopt};
  bar.setStyleConfigurator(style);
  for (const BarFruit fruit : EnumWithCategoryDescription<BarFruit>::allCases()) {
    EXPECT_FALSE(segment(fruit)->shadowView()->graphicsEffect()) << "a style for every segment, without a shadow";
  }
}

TEST_F(UsageBarFixture, NoStyleLeavesTheWakeUpLook) {
  // Passing no style must keep the initial values: bar corners of 4, no border and popover corners
  // of 8.
  bar.setStyleConfigurator(std::nullopt);
  EXPECT_DOUBLE_EQ(bar.view()->cornerRadius(), 4);
  EXPECT_DOUBLE_EQ(bar.view()->borderWidth(), 0);
  EXPECT_FALSE(segment(BarFruit::apple)->styleConfigurator());
  EXPECT_DOUBLE_EQ(segment(BarFruit::apple)->popoverVC()->layerCornerRadius(), 8);
}

TEST(UsageBarSegment, AClickWithoutACategoryOrClosureOpensNothing) {
  int opened = 0;
  FruitSegment withoutCategory;
  withoutCategory.setOpenCategory([&](BarFruit) { ++opened; });
  FruitSegment withoutClosure;
  withoutClosure.setCategoryType(BarFruit::apple);
  // Each segment lacks one of the two things a click needs. There is no bar to give them a width,
  // so the test sizes them by hand to make the click land inside.
  for (FruitSegment* segment : {&withoutCategory, &withoutClosure}) {
    segment->setSize(10);
    segment->setWidth(40);
    segment->resize(40, 10);
    segment->show();
    QTest::mouseClick(segment, Qt::LeftButton, {}, QPoint(5, 5));
  }
  EXPECT_EQ(opened, 0);
}

}  // namespace
