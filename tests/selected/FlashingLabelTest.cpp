/*
 * Checks a label that shows a text for the running operation and pulses it by animating its text
 * layer's opacity. The label takes its time from a clock set by hand, and the layer can be asked
 * for its opacity at any given time, so whole minutes of pulsing are checked without waiting.
 * Calls to configureWith drive the text, the visibility and the animation together; the last test
 * paints the layer into a recording engine to see what really reaches the painter.
 */
#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <vector>

#include "ManualAnimationClock.h"
#include "RecordingPaintDevice.h"
#include "selected/FlashingLabel.h"
#include "selected/FlashingTextLayer.h"

namespace {

// Works out the animated value for the given time, without moving the clock or painting.
double labelOpacityAt(const FlashingLabel& label, double time) {
  return label.textLayer()->presentedValue(QStringLiteral("opacity"), time);
}

// Keeps every text drawn, with whether it was smoothed and the opacity it
// was drawn at.
class FlashingTextEngine : public QPaintEngine {
 public:
  struct Drawn {
    QString text;
    bool smoothed;
    double opacity;
  };
  std::vector<Drawn> drawn;
  // A painter starts fully opaque and reports its opacity only when it changes, so the last known
  // value is kept between updates.
  double opacity = 1;

  // With all features claimed, QPainter passes text and opacity on to the engine instead of
  // emulating them.
  FlashingTextEngine() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyOpacity) opacity = state.opacity();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    drawn.push_back({item.text(), !(item.font().styleStrategy() & QFont::NoSubpixelAntialias), opacity});
  }
  Type type() const override { return User; }
};

}  // namespace

TEST(FlashingLabel, ShowsEachStatesTextAndPulsesItUntilNone) {
  const struct {
    int state;
    const char* text;
  } cases[] = {
      {1, "Moving. Please wait..."},
      {2, "Removing. Please wait..."},
      {3, "Copying. Please wait..."},
      {4, "Freeing up the purgeable space. Please wait..."},
  };
  for (const auto& c : cases) {
    ManualAnimationClock clock(100);
    FlashingLabel label(nullptr, clock);
    // Hidden beforehand, so that being visible later shows that configureWith brought the label
    // up.
    label.setHidden(true);
    label.configureWith(c.state);
    EXPECT_EQ(label.currentState(), c.state);
    EXPECT_EQ(label.stringValue().value_or(QString()), QString::fromUtf8(c.text));
    EXPECT_EQ(label.textLayer()->string().text, QString::fromUtf8(c.text));
    EXPECT_FALSE(label.isHidden()) << c.text;
    const BasicAnimation* pulse = label.textLayer()->animationForKey(QStringLiteral("opacityAnimationKey"));
    ASSERT_NE(pulse, nullptr) << c.text;
    EXPECT_EQ(pulse->keyPath, QStringLiteral("opacity"));
    EXPECT_TRUE(std::isinf(pulse->endTime())) << "endless";

    label.configureWith(0);
    EXPECT_EQ(label.currentState(), 0);
    EXPECT_TRUE(label.isHidden());
    // An empty text, not a missing one: the label has no value at all only before its first text
    // is set.
    EXPECT_EQ(label.stringValue(), QString());
    EXPECT_TRUE(label.textLayer()->string().text.isEmpty());
    EXPECT_TRUE(label.textLayer()->animationKeys().isEmpty()) << "no animation left on the layer";
  }
}

TEST(FlashingLabel, NoneAtFirstAndUnknownStatesChangeNothing) {
  EXPECT_EQ(makeDoCollectionCurrentOperationState(5), std::nullopt);
  EXPECT_EQ(makeDoCollectionCurrentOperationState(-1), std::nullopt);
  EXPECT_EQ(makeDoCollectionCurrentOperationState(4), DoCollectionCurrentOperationState::freeingUp);

  ManualAnimationClock clock;
  FlashingLabel label(nullptr, clock);
  EXPECT_EQ(label.currentState(), 0);
  EXPECT_EQ(label.stringValue(), std::nullopt);
  // Shown with a text of its own: none (already the state) and 5 leave both.
  label.setStringValue(QStringLiteral("Preparing"));
  label.setHidden(false);
  // 0 is the state the label is already in and 5 is no state, so neither reaches the code that
  // hides the label or changes its text.
  for (const int state : {0, 5}) {
    label.configureWith(state);
    EXPECT_FALSE(label.isHidden()) << state;
    EXPECT_EQ(label.stringValue(), QStringLiteral("Preparing")) << state;
    EXPECT_EQ(label.currentState(), 0) << state;
  }
  // Setting the state only stores it.
  label.setCurrentState(2);
  EXPECT_EQ(label.currentState(), 2);
  EXPECT_EQ(label.stringValue(), QStringLiteral("Preparing"));
  EXPECT_TRUE(label.textLayer()->animationKeys().isEmpty());
}

TEST(FlashingLabel, FadesOutInASecondAndBackInTheNextForEver) {
  ManualAnimationClock clock(100);
  FlashingLabel label(nullptr, clock);
  label.configureWith(2);
  const struct {
    double time;
    double opacity;
  } samples[] = {{100, 1}, {100.25, 0.75}, {100.5, 0.5}, {101, 0}, {101.25, 0.25}, {101.5, 0.5}, {102, 1}, {102.75, 0.25}, {1100.25, 0.75}, {1101.75, 0.75}};
  for (const auto& s : samples) EXPECT_NEAR(labelOpacityAt(label, s.time), s.opacity, 1e-9) << s.time;
}

TEST(FlashingLabel, AnotherStateRestartsThePulseAndTheSameStateLeavesIt) {
  ManualAnimationClock clock(100);
  FlashingLabel label(nullptr, clock);
  label.configureWith(2);
  clock.set(100.5);
  // Repeated calls with one state must not make the text jump back to full opacity, so the pulse
  // keeps its start time of 100.
  label.configureWith(2);
  EXPECT_NEAR(labelOpacityAt(label, 100.5), 0.5, 1e-9) << "the same state keeps the running pulse";
  EXPECT_EQ(label.textLayer()->animationForKey(FlashingLabel::animationKey)->beginTime, 100);

  label.configureWith(3);
  EXPECT_EQ(label.stringValue(), QStringLiteral("Copying. Please wait..."));
  EXPECT_NEAR(labelOpacityAt(label, 100.5), 1, 1e-9) << "full opacity again";
  // Half a second into the new pulse, which began at 100.5. The old one would be at 0 here.
  EXPECT_NEAR(labelOpacityAt(label, 101), 0.5, 1e-9);
  EXPECT_EQ(label.textLayer()->animationKeys(), QStringList({FlashingLabel::animationKey}));

  // Starting by hand restarts it too; stopping leaves the text fully shown.
  clock.set(101);
  // The pulse begun at 100.5 would give 0.5 at this time, so a value of 1 proves the restart.
  label.startAnimation();
  EXPECT_NEAR(labelOpacityAt(label, 101), 1, 1e-9);
  label.stopAnimation();
  // A pulse still running from 101 would be at 0.5 by now.
  EXPECT_NEAR(labelOpacityAt(label, 101.5), 1, 1e-9);
}

TEST(FlashingLabel, DrawsItsTextUnsmoothedAtThePulsesOpacity) {
  ManualAnimationClock clock(100);
  FlashingLabel label(nullptr, clock);
  label.resize(360, 24);
  label.configureWith(1);
  // At 101 the pulse is at zero, and then the text is not drawn at all rather than drawn
  // invisibly.
  const struct {
    double time;
    std::optional<double> opacity;  // none: nothing drawn
  } cases[] = {{100, 1}, {100.25, 0.75}, {101, std::nullopt}, {101.5, 0.5}};
  for (const auto& c : cases) {
    // A new device for each time, so texts recorded for one case do not mix with the next.
    RecordingPaintDevice<FlashingTextEngine> device(360, 24);
    {
      // The painter has its own scope so that painting has ended before the recorded texts are
      // read.
      QPainter painter(&device);
      label.textLayer()->drawInContext(painter, c.time);
    }
    if (!c.opacity) {
      EXPECT_TRUE(device.engine.drawn.empty()) << c.time;
      continue;
    }
    ASSERT_FALSE(device.engine.drawn.empty()) << c.time;
    // The painter may hand over one line in several pieces, so they are joined before comparing,
    // while opacity and smoothing are checked on each piece.
    QString text;
    for (const auto& d : device.engine.drawn) {
      text += d.text;
      EXPECT_FALSE(d.smoothed) << c.time;
      EXPECT_NEAR(d.opacity, *c.opacity, 1e-6) << c.time;
    }
    EXPECT_EQ(text, QStringLiteral("Moving. Please wait...")) << c.time;
  }
}
