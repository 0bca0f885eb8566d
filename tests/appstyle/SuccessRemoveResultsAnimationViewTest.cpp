/*
 * Tests a success scene made of seven layers: a shadow, a disc, two check mark strokes and three
 * texts. Playing the scene builds the layers and gives them animations timed from the clock's
 * current moment plus a delay. The tests then ask layers for their values at chosen times, mostly
 * without moving the clock, since a presented value depends only on the time passed in. Where the
 * driver or the painting is examined, the manual clock is moved on instead. The last test makes an
 * image missing and expects the program to end.
 */
#include "appstyle/AttributedStringLayout.h"
#include "appstyle/FigmaColor.h"
#include "appstyle/SuccessRemoveResultsAnimationView.h"
#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/ResourceImages.h"

#include "ManualAnimationClock.h"
#include "SystemFontInterpolationScope.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// The clock does not start at 0, so a time counted from the start of the scene cannot pass for a
// clock time.
constexpr double kSceneStart = 20;
constexpr int kSceneWidth = 600;
// After every animation of the scene has ended.
constexpr double kSceneEnd = 2.680495;

// Layers are looked up by these names, so the spelling must match the view's letter for letter,
// odd spellings included.
const QString kShadowLayer = QStringLiteral("shadow dissapearing");
const QString kDiscLayer = QStringLiteral("circle bg");
const QString kRightStroke = QStringLiteral("right side check");
const QString kLeftStroke = QStringLiteral("left side check");
const QString kTitleLayer = QStringLiteral("congratulations");
const QString kSummaryLayer = QStringLiteral("youJustSuccesfullyRemovedLayer");
const QString kSizeLayer = QStringLiteral("removed size");

// Each test gets its own clock, and the views made in a test follow it. The views are locals of
// the test, so they are gone before the clock.
struct SuccessSceneFixture : ::testing::Test {
  ManualAnimationClock clock{kSceneStart};

  // The size is fixed because the expected frames are worked out from a width of 600. The image
  // source can be replaced, which lets a test withhold one image.
  std::unique_ptr<SuccessRemoveResultsAnimationView> makeView(
      SuccessRemoveResultsAnimationView::ImageSource images = ResourceImages::imageNamed) {
    auto view = std::make_unique<SuccessRemoveResultsAnimationView>(clock, std::move(images));
    view->setCongratulationsText(QStringLiteral("Congratulations!"));
    view->resize(kSceneWidth, 480);
    return view;
  }
  static const AnimationLayer& layer(const SuccessRemoveResultsAnimationView& view, const QString& name) {
    const AnimationLayer* found = view.layerNamed(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return *found;
  }
};

TEST_F(SuccessSceneFixture, LayersRestInvisibleWhereTheSceneBeginsThem) {
  const auto view = makeView();
  view->playSuccessAnimation(QStringLiteral("<b>2.4</b> GB"), QStringLiteral("You just successfully removed 3 files"),
                             0);
  const double w = kSceneWidth;
  // There are two ways to be unseen at rest: the shadow has an opacity of 0.46 but no area, while
  // the other layers have an opacity of 0. The disc's frame of 15 by 15 is centred on (300, 168).
  const struct {
    QString name;
    QRectF frame;
    double opacity;
  } rest[] = {
      {kShadowLayer, QRectF(w / 2, 160, 0, 0), 0.46},
      {kDiscLayer, QRectF(w / 2 - 7.5, 160.5, 15, 15), 0},
      {kRightStroke, QRectF(w / 2 - 11, 193, 11, 0), 0},
      {kLeftStroke, QRectF(w / 2 - 33.75, 170.5, 11, 0), 0},
      {kTitleLayer, QRectF(1, 285, w, 44), 0},
      {kSummaryLayer, QRectF(0, 324, w, 18), 0},
      {kSizeLayer, QRectF(0, 371, w, 60), 0},
  };
  const auto& sublayers = view->rootLayer().sublayers();
  // The loop indexes the sublayers by the table's length, so a different number has to stop the
  // test here.
  ASSERT_EQ(sublayers.size(), std::size(rest));
  for (size_t i = 0; i < std::size(rest); ++i) {
    const AnimationLayer& sublayer = *sublayers[i];
    EXPECT_EQ(sublayer.name(), rest[i].name) << "layers bottom first";
    // The frame leaves the layer's transform out: the size line is scaled by 1.2 at rest, yet its
    // frame is still 600 by 60.
    EXPECT_EQ(SuccessRemoveResultsAnimationView::presentedFrame(sublayer, kSceneStart), rest[i].frame)
        << rest[i].name.toStdString();
    EXPECT_DOUBLE_EQ(sublayer.presentedValue(QStringLiteral("opacity"), kSceneStart), rest[i].opacity);
  }
  EXPECT_FALSE(layer(*view, kShadowLayer).contents().isNull());
  EXPECT_FALSE(layer(*view, kDiscLayer).contents().isNull());

  // The strokes turn by -135 and -45 degrees about their top-left corners;
  // the size line rests enlarged.
  const struct {
    QString name;
    QTransform transform;
  } transforms[] = {
      {kRightStroke, QTransform(-0.707107, -0.707107, 0.707107, -0.707107, 0, 0)},
      {kLeftStroke, QTransform(0.707107, -0.707107, 0.707107, 0.707107, 0, 0)},
      {kSizeLayer, QTransform::fromScale(1.2, 1.2)},
      {kTitleLayer, QTransform()},
  };
  for (const auto& row : transforms) {
    // QTransform's == compares the numbers exactly, so the view has to hold these six-decimal
    // values; a cosine computed to full precision would not match.
    EXPECT_EQ(view->presentedTransform(row.name, kSceneStart), row.transform) << row.name.toStdString();
  }
  EXPECT_TRUE(view->layerDriver().isRunning());
}

// Values at sample times after start + delay: the beginning, half-way
// through a run (where ease-in-ease-out is half-way too) and the end. A
// delay shifts every row by exactly its length.
TEST_F(SuccessSceneFixture, ValuesFollowTheTimetableShiftedByTheDelay) {
  // The half-way rows are averages of a run's ends. The disc grows from 15 to 225, giving 120,
  // then shrinks to 195, giving 210. The title rests at 285, jumps to 265 when its run begins and
  // is half-way back, at 275, 0.2 s later. The size line likewise jumps from scale 1.2 to 1.4 and
  // passes 1.2 again on its way to 1. Rows with 0.0001 added catch the value just after such a
  // jump.
  const struct {
    QString name;
    const char* keyPath;
    double time;
    double expected;
  } samples[] = {
      {kDiscLayer, "opacity", 0.761956, 0},
      {kDiscLayer, "opacity", 0.961956, 0.5},
      {kDiscLayer, "bounds.size.width", 0.829456 + 0.42087 / 2, 120},
      {kDiscLayer, "bounds.size.height", 1.250326, 225},
      {kDiscLayer, "bounds.size.width", 1.250326 + 0.389268 / 2, 210},
      {kShadowLayer, "bounds.size.width", 0.829456 + 1.851039 / 2, 400},
      {kShadowLayer, "opacity", 0.829456 + 0.999774 / 2, 0.23},
      {kShadowLayer, "opacity", 1.82923, 0},
      {kLeftStroke, "bounds.size.height", 1.253 + 0.15, 15.5},
      {kLeftStroke, "opacity", 1.253 + 0.15, 0.5},
      // Towards 2.0: fully opaque from half its run on.
      {kRightStroke, "opacity", 1.362624 + 0.3, 1.0},
      {kRightStroke, "bounds.size.height", 1.362624 + 0.3, 31},
      {kTitleLayer, "position.y", 1.66, 285},
      {kTitleLayer, "position.y", 1.669943 + 0.0001, 265},
      {kTitleLayer, "position.y", 1.869943, 275},
      {kSummaryLayer, "position.y", 2.2, 319},
      {kSummaryLayer, "opacity", 2.2, 0.5},
      {kSizeLayer, "position.y", 2.464053, 356},
      {kSizeLayer, "transform.scale", 2.464053, 1.2},
      {kSizeLayer, "transform.scale", 2.264053 + 0.0001, 1.4},
  };
  // These are the values held after the runs. The right stroke's opacity stays at the 2 it was
  // animated towards, as the presented value is not limited to 1.
  const struct {
    QString name;
    const char* keyPath;
    double expected;
  } finals[] = {
      {kShadowLayer, "bounds.size.width", 800},
      {kShadowLayer, "bounds.size.height", 800},
      {kShadowLayer, "opacity", 0},
      {kDiscLayer, "bounds.size.width", 195},
      {kDiscLayer, "bounds.size.height", 195},
      {kDiscLayer, "opacity", 1},
      {kRightStroke, "bounds.size.height", 62},
      {kRightStroke, "opacity", 2},
      {kLeftStroke, "bounds.size.height", 31},
      {kLeftStroke, "opacity", 1},
      {kTitleLayer, "position.y", 285},
      {kTitleLayer, "opacity", 1},
      {kSummaryLayer, "position.y", 324},
      {kSummaryLayer, "opacity", 1},
      {kSizeLayer, "position.y", 371},
      {kSizeLayer, "opacity", 1},
      {kSizeLayer, "transform.scale", 1},
  };
  // Every delay gets a fresh view and goes through the whole table, with times counted from the
  // clock's start plus that delay.
  for (const double delay : {0.0, 1.0, 0.01775216666666668}) {
    const auto view = makeView();
    view->playSuccessAnimation(QStringLiteral("1 GB"), QStringLiteral("summary"), delay);
    EXPECT_DOUBLE_EQ(view->showResultsDelay(), delay);
    const double start = kSceneStart + delay;
    for (const auto& s : samples) {
      EXPECT_NEAR(layer(*view, s.name).presentedValue(QString::fromLatin1(s.keyPath), start + s.time), s.expected,
                  2e-3)
          << s.name.toStdString() << " " << s.keyPath << " at " << s.time << " with delay " << delay;
    }
    // Nothing has begun just before the disc's fade-in.
    EXPECT_DOUBLE_EQ(layer(*view, kDiscLayer).presentedValue(QStringLiteral("opacity"), start + 0.76), 0);
    EXPECT_DOUBLE_EQ(layer(*view, kShadowLayer).presentedValue(QStringLiteral("bounds.size.width"), start + 0.82), 0);

    // Played out on the clock, the scene stays in its last frame.
    clock.set(start + kSceneEnd + 0.01);
    view->layerDriver().tick();
    EXPECT_FALSE(view->layerDriver().isRunning());
    for (const double later : {start + kSceneEnd + 0.01, start + 100}) {
      for (const auto& f : finals) {
        EXPECT_NEAR(layer(*view, f.name).presentedValue(QString::fromLatin1(f.keyPath), later), f.expected, 1e-9)
            << f.name.toStdString() << " " << f.keyPath << " with delay " << delay;
      }
    }
    EXPECT_EQ(view->presentedTransform(kSizeLayer, start + 100), QTransform()) << "held identity, not the 1.2 rest";
    // The clock is shared by all three rounds, so it goes back before the next view is played;
    // otherwise that scene would start late.
    clock.set(kSceneStart);
  }
}

TEST_F(SuccessSceneFixture, TextsCarryTheirStylesAndTheStressedFigureIsBold) {
  for (const bool correction : {true, false}) {
    // The scope must be in force while the view builds its texts, because the letter spacing
    // expected below depends on it: 0.85 with the correction and 1.22 without.
    SystemFontInterpolationScope scope(correction);
    const auto view = makeView();
    view->playSuccessAnimation(QStringLiteral("<b>2.4</b> GB"), QStringLiteral("You just successfully removed 3 files"),
                               0);
    const AttributedString title = view->textOfLayer(kTitleLayer);
    EXPECT_EQ(title.text, QStringLiteral("Congratulations!"));
    EXPECT_EQ(AttributedStringLayout::formatAt(title, 0).foreground().color(),
              nsColor(FigmaColor::text_main_100percents));
    const AttributedString summary = view->textOfLayer(kSummaryLayer);
    EXPECT_EQ(summary.text, QStringLiteral("You just successfully removed 3 files"));
    EXPECT_EQ(AttributedStringLayout::formatAt(summary, 0).foreground().color(),
              nsColor(FigmaColor::text_callout_56percents));

    const AttributedString sizeText = view->textOfLayer(kSizeLayer);
    // The bold tags turn into formatting and leave the text. In "2.4 GB" index 0 is the start of
    // the figure and index 4 is the G, so the two formats below come from either side of the tag.
    // A different text would make these indices meaningless.
    ASSERT_EQ(sizeText.text, QStringLiteral("2.4 GB"));
    const QTextCharFormat figure = AttributedStringLayout::formatAt(sizeText, 0);
    const QTextCharFormat unit = AttributedStringLayout::formatAt(sizeText, 4);
    EXPECT_EQ(figure.font().weight(), QFont::Bold);
    EXPECT_EQ(unit.font().weight(), QFont::Medium);
    EXPECT_EQ(figure.font().pixelSize(), 40);
    EXPECT_EQ(unit.font().pixelSize(), 40);
    EXPECT_EQ(figure.foreground().color(), nsColor(FigmaColor::text_main_100percents));
    EXPECT_EQ(unit.foreground().color(), nsColor(FigmaColor::text_callout_56percents));
    const double kern = correction ? 0.85 : 1.22;
    EXPECT_NEAR(figure.fontLetterSpacing(), kern, 1e-5) << "correction " << correction;
    EXPECT_NEAR(unit.fontLetterSpacing(), kern, 1e-5) << "correction " << correction;
  }
}

TEST_F(SuccessSceneFixture, EmptyTextsPlayTheSameScene) {
  const auto view = makeView();
  view->playSuccessAnimation(QString(), QString(), 0);
  // An empty line still gets its layer and its animations, so the scene keeps its seven layers and
  // its timing whatever the texts are.
  EXPECT_TRUE(view->textOfLayer(kSizeLayer).text.isEmpty());
  EXPECT_EQ(view->rootLayer().sublayers().size(), 7u);
  EXPECT_NEAR(layer(*view, kSizeLayer).presentedValue(QStringLiteral("opacity"), kSceneStart + 10), 1, 1e-9);
}

TEST_F(SuccessSceneFixture, ASecondPlayReplacesTheFirstAndStartsOver) {
  const auto view = makeView();
  view->playSuccessAnimation(QStringLiteral("first"), QStringLiteral("first"), 0);
  // Copying the shared pointers keeps the first layers alive after the view drops them. They can
  // then be inspected, and no new layer can take the address of an old one and spoil the
  // comparison below.
  const std::vector<std::shared_ptr<AnimationLayer>> firstLayers = view->rootLayer().sublayers();
  // 1.5 s is in the middle of the scene, so the second call interrupts animations that have not
  // ended.
  clock.advance(1.5);
  view->playSuccessAnimation(QStringLiteral("second"), QStringLiteral("second"), 0);

  ASSERT_EQ(view->rootLayer().sublayers().size(), 7u);
  for (const auto& sublayer : view->rootLayer().sublayers()) {
    EXPECT_EQ(std::find(firstLayers.begin(), firstLayers.end(), sublayer), firstLayers.end());
  }
  // The replaced layers must lose their animations as well as their place in the tree.
  for (const auto& old : firstLayers) EXPECT_TRUE(old->animationKeys().isEmpty()) << old->name().toStdString();
  EXPECT_EQ(view->textOfLayer(kSizeLayer).text, QStringLiteral("second"));
  // The disc fades in 0.76 s after the second call, not the first.
  const double second = kSceneStart + 1.5;
  // Counted from the first call this moment would be 2.2 s, when the disc is already opaque. An
  // opacity of 0 therefore shows that the timing began again.
  EXPECT_DOUBLE_EQ(layer(*view, kDiscLayer).presentedValue(QStringLiteral("opacity"), second + 0.7), 0);
  EXPECT_NEAR(layer(*view, kDiscLayer).presentedValue(QStringLiteral("opacity"), second + 0.961956), 0.5, 1e-3);
}

TEST_F(SuccessSceneFixture, DrawsNothingBeforeTheSceneAndTheCheckMarkAtItsEnd) {
  const auto view = makeView();
  view->playSuccessAnimation(QStringLiteral("1 GB"), QStringLiteral("done"), 0);
  const auto render = [&view] {
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which could otherwise fill the image
    // and hide whether a layer was painted.
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  const QImage before = render();
  int drawn = 0;
  // Every fourth pixel in both directions is looked at, 18000 of them in an image of 600 by 480.
  for (int y = 0; y < before.height(); y += 4) {
    for (int x = 0; x < before.width(); x += 4) drawn += qAlpha(before.pixel(x, y)) > 0 ? 1 : 0;
  }
  EXPECT_EQ(drawn, 0) << "every layer waits for its begin time";

  clock.advance(kSceneEnd + 0.1);
  const QImage after = render();
  // The middle of the long stroke: 5.5 across and 31 along it, turned by
  // -135 degrees about its corner at (W/2 - 11, 193).
  const QPoint stroke(kSceneWidth / 2 - 11 + 18, 193 - 26);
  // Turning (5.5, 31) by -135 degrees gives about (18, -26), so the probe is at (307, 167). Taking
  // rgb() leaves alpha out of the comparison.
  EXPECT_EQ(after.pixelColor(stroke).rgb(), SuccessRemoveResultsAnimationView::successCheckColor().rgb());
  // The disc ends 195 wide around (300, 168). A point 80 below its centre is inside the radius of
  // 97.5 and clear of the check mark.
  EXPECT_GT(qAlpha(after.pixel(kSceneWidth / 2, 168 + 80)), 0) << "the disc";
}

using SuccessSceneDeathTest = SuccessSceneFixture;

TEST_F(SuccessSceneDeathTest, AMissingImageEndsTheProgramWithItsName) {
  // This style runs the test program anew for the dying child instead of only forking, which
  // matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* missing : {"PastedImage-38", "PastedImage-42"}) {
    const QString name = QString::fromLatin1(missing);
    // Just one name gets a null icon and every other request is served as usual, so each of the
    // two images is shown to be required on its own.
    const auto images = [name](const QString& requested) {
      return requested == name ? QIcon() : ResourceImages::imageNamed(requested);
    };
    // The view is made inside the statement, so building it and ending the program both happen in
    // the child process. The pattern is matched against what the child writes to standard error.
    EXPECT_DEATH(makeView(images)->playSuccessAnimation(QStringLiteral("1 GB"), QStringLiteral("done"), 0),
                 "Warning: Unable to locate image named '" + std::string(missing) + "'");
  }
}

}  // namespace
