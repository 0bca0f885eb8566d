/*
 * Checks the pulse shown during a scan, from its timing curves up to the view that draws it. The
 * tests hand in a clock that reads a local variable, so setting that variable moves the animation
 * to an exact moment without waiting. Starting and stopping go through the view, and one restart
 * comes only through the event loop, so that test has to process events. The last test paints the
 * glow over a finished diagram and compares pixels.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "DiagramFixtures.h"
#include "EventLoop.h"
#include "diagram/AnimView.h"
#include "diagram/PulseAnimation.h"

TEST(Pulse, GlowAndOutlineFollowTheirCyclesOnTheClock) {
  // The clock starts at 50 and not at zero, so the test fails if the pulse counts from the clock's
  // zero instead of from its own start.
  double now = 50.0;
  PulseAnimation pulse([&] { return now; });
  EXPECT_EQ(pulse.glowOpacity(), 0.0);
  pulse.start();
  struct Case {
    double at;
    double glowOpacity, glowScale, outlineOpacity;
  };
  // The outline runs 0.75 s ahead: at 0.0 it is a quarter second into its
  // way back down, at 0.25 at its faintest.
  const double outlineAtQuarter = 0.1 + 0.9 * PulseAnimation::cubicBezier(0.38314956, 0.0, 0.62795144, 1.0, 0.5);
  // A cycle lasts one second: the glow's opacity climbs to 0.9 at 0.5 s and is back at 0 at 1.0 s,
  // while its scale only grows and then starts over at 0.75. The time 7.5 is seven whole cycles
  // and a half, so it must match the row for 0.5.
  const Case cases[] = {
      {0.0, 0.0, 0.75, outlineAtQuarter},
      {0.25, 0.45, 0.75 + 0.25 * PulseAnimation::cubicBezier(0.314955, 1.0, 0.795145, 1.0, 0.25), 0.1},
      {0.5, 0.9, 0.75 + 0.25 * PulseAnimation::cubicBezier(0.314955, 1.0, 0.795145, 1.0, 0.5), outlineAtQuarter},
      {0.75, 0.45, 0.75 + 0.25 * PulseAnimation::cubicBezier(0.314955, 1.0, 0.795145, 1.0, 0.75), 1.0},
      {1.0, 0.0, 0.75, outlineAtQuarter},
      {7.5, 0.9, 0.75 + 0.25 * PulseAnimation::cubicBezier(0.314955, 1.0, 0.795145, 1.0, 0.5), outlineAtQuarter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    now = 50.0 + c.at;
    EXPECT_NEAR(pulse.glowOpacity(), c.glowOpacity, 0.02);
    EXPECT_NEAR(pulse.glowScale(), c.glowScale, 1e-9);
    EXPECT_NEAR(pulse.outlineOpacity(), c.outlineOpacity, 0.02);
  }
  pulse.stop();
  EXPECT_EQ(pulse.glowOpacity(), 0.0);
}

TEST(Pulse, TimingCurvesRunFromZeroToOne) {
  EXPECT_NEAR(PulseAnimation::cubicBezier(0.38314956, 0.0, 0.62795144, 1.0, 0.0), 0.0, 1e-9);
  EXPECT_NEAR(PulseAnimation::cubicBezier(0.38314956, 0.0, 0.62795144, 1.0, 1.0), 1.0, 1e-9);
  // The growth runs well ahead of an even pace.
  EXPECT_GT(PulseAnimation::cubicBezier(0.314955, 1.0, 0.795145, 1.0, 0.25), 0.5);
}

TEST(Pulse, LayersFillTheLargestCentredSquare) {
  // The side is the shorter edge, 500, and the rest of the width is split evenly: (800 - 500) / 2
  // = 150.
  EXPECT_EQ(PulseAnimation::layerFrame(QRectF(0, 0, 800, 500)), QRectF(150, 0, 500, 500));
  EXPECT_EQ(PulseAnimation::layerFrame(QRectF(0, 0, 300, 700)), QRectF(0, 200, 300, 300));
  EXPECT_EQ(PulseAnimation::layerFrame(QRectF(0, 0, 400, 400)), QRectF(0, 0, 400, 400));
}

TEST(Pulse, HidingKeepsThePulseRunningAndResumingNeverRestarts) {
  double now = 0.0;
  AnimView view(nullptr, [&] { return now; });
  view.resize(800, 500);
  view.showScanningAnimation(true);
  // Asking for the animation creates no layers by itself; they appear with the resume that
  // follows.
  EXPECT_FALSE(view.hasPulseLayers());
  view.ResumeAnimation();
  ASSERT_TRUE(view.pulseLayersShown());
  EXPECT_EQ(view.pulseFrame(), QRectF(150, 0, 500, 500));

  view.showScanningAnimation(false);
  EXPECT_FALSE(view.pulseLayersShown());
  // Hiding touches only the layers. The pulse keeps its place in the cycle, so showing it again
  // does not jump back to the start.
  EXPECT_TRUE(view.pulse().isRunning());
  view.showScanningAnimation(true);
  EXPECT_TRUE(view.pulseLayersShown());

  view.StopAnimation();
  EXPECT_FALSE(view.pulse().isRunning());
  EXPECT_FALSE(view.pulseLayersShown());
  view.ResumeAnimation();
  // A full stop is different from hiding: resuming alone does not bring the pulse back, and it
  // takes a new start.
  EXPECT_FALSE(view.pulse().isRunning());

  // A refit restarts on the next pass of the event loop, in the new bounds.
  view.StartAnimation();
  view.resize(300, 700);
  view.RecalcAnimationParameters();
  EXPECT_FALSE(view.pulse().isRunning());
  // The refit stops the pulse at once but starts it again later, so the check needs the event loop
  // to run. The new square is 300 wide and sits (700 - 300) / 2 = 200 from the top.
  ASSERT_TRUE(processEventsUntil([&] { return view.pulse().isRunning(); }));
  EXPECT_EQ(view.pulseFrame(), QRectF(0, 200, 300, 300));

  // A window resized while the pulse runs: it follows, without restarting.
  view.show();
  // The clock has to move on before the resize. At time zero a running pulse and a restarted one
  // would both have the scale 0.75, and the last check could not tell them apart.
  now = 0.4;
  view.resize(600, 400);
  EXPECT_EQ(view.pulseFrame(), QRectF(100, 0, 400, 400));
  EXPECT_TRUE(view.pulse().isRunning());
  EXPECT_GT(view.pulse().glowScale(), 0.75) << "a restart would grow the glow from its smallest again";
}

TEST(Pulse, TheGlowLeavesTheRootDiscAndItsLabelAsTheyAreWhileTheRootIsScanned) {
  DiagramFixture diagram;
  TreeFixture tree;
  FolderSystemItem* root = tree.rootWithFiles("/scan", {{"a", 600}, {"b", 400}});
  diagram.treeController->processing = QByteArray("/scan");
  diagram.show(root);
  ASSERT_TRUE(diagram.controller->isSelectedScanningRoot());
  const QImage rings = diagram.paint();
  const QPointF centre = diagram.controller->geometry().center();
  const double r0 = diagram.controller->geometry().radiusAt(0);
  // The centre and four points at 0.7 of the disc's radius, well inside its edge.
  const QList<QPointF> onTheDisc = {centre, centre + QPointF(0.7 * r0, 0), centre - QPointF(0.7 * r0, 0),
                                    centre + QPointF(0, 0.7 * r0), centre - QPointF(0, 0.7 * r0)};

  double now = 0.0;
  AnimView glow(nullptr, [&] { return now; });
  glow.resize(rings.size());
  glow.StartAnimation();
  // Through a whole cycle, the brightest moment (0.5 s) included.
  for (double t : {0.1, 0.25, 0.5, 0.75, 0.95}) {
    now = t;
    // Each moment starts from a fresh copy, so the glow of one does not add up with the next.
    QImage shown = rings;
    QPainter painter(&shown);
    // Drawing only the children leaves out the window's own background, which could otherwise
    // cover the rings.
    glow.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    for (const QPointF& point : onTheDisc) {
      const QColor before = rings.pixelColor(point.toPoint());
      const QColor after = shown.pixelColor(point.toPoint());
      const int change = std::max({std::abs(before.red() - after.red()), std::abs(before.green() - after.green()),
                                   std::abs(before.blue() - after.blue())});
      EXPECT_LE(change, 4) << "at " << t << " s, (" << point.x() << ", " << point.y() << ")";
    }
  }
}
