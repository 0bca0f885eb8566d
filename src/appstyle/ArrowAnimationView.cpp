/*
 * Draws three overlapping arrow images as layers and, while runs remain, plays a timed table of
 * position and opacity animations on them. Switching the animation on or off, or resizing, builds
 * a new layer tree and hands it to the driver, whose clock serves both scheduling and painting.
 * The end of an arrow's cycle lowers a counter shared by the views of the process; once it is
 * below one, a start request shows resting arrows instead.
 */
#include "appstyle/ArrowAnimationView.h"

#include "uikit/AnimationClock.h"
#include "uikit/AnimationLayer.h"
#include "uikit/LayerAnimationDriver.h"
#include "uikit/LayerPainter.h"
#include "uikit/RepeatingAnimationsManager.h"
#include "uikit/ResourceImages.h"

#include <QPainter>
#include <QPointer>
#include <array>
#include <optional>

namespace {

// One run is a single arrow's cycle, not the whole hint, so 3 lets the three arrows of one view
// finish once.
constexpr int kRunsAtStart = 3;
int arrowRunsLeft = kRunsAtStart;

// Begin times repeat every cycle; arrows 1 and 3 end their last animation
// exactly then.
constexpr double kArrowCycle = 4.332268;
constexpr double kArrowHeight = 37;
// The first arrow's resting x lies this far left of the view's middle.
constexpr double kFirstArrowInset = 25;

struct ArrowSpec {
  const char* image;
  const char* layerName;
  double width;
  // Measured from the first arrow's left edge, not from the previous arrow; with widths of 27 to
  // 29, offsets of 0, 12 and 23 make the arrows overlap.
  double xOffset;
};
constexpr std::array<ArrowSpec, 3> kArrows{{
    {"01", "01@2x", 29, 0},
    {"02", "02@2x", 27, 12},
    {"03", "03@2x", 28, 23},
}};

const QString kPositionX = QStringLiteral("position.x");
const QString kOpacity = QStringLiteral("opacity");

// One row of the hint: what moves, from where to where, and when, per
// arrow. Rows without a start begin from what the arrow shows then.
struct ArrowRow {
  bool opacity;
  std::optional<double> fromOffset;  // the start is the resting x plus this
  bool toRest;  // the target is the resting x plus `toValue`
  double toValue;
  // Delays after the common start time, indexed like kArrows: entry 1 belongs to image "02".
  std::array<double, 3> begin;
  std::array<double, 3> duration;
};

// Opacity rows go to 0 or 1; position rows to the resting x plus an offset
// or, for the sweeps, to the view's left edge (x = 0).
constexpr std::array<ArrowRow, 10> kArrowRows{{
    {false, 0.0, true, 2, {1.0, 1.067293, 1.124877}, {0.4, 0.4, 0.4}},
    {false, std::nullopt, false, 0, {1.645898, 1.7, 1.7}, {0.6, 0.545898, 0.545898}},
    {true, std::nullopt, false, 0, {2.045342, 2.045342, 2.045342}, {0.200556, 0.200556, 0.200556}},
    {false, 20.0, true, 0, {2.331712, 2.331712, 2.331712}, {0.4, 0.4, 0.4}},
    {true, std::nullopt, false, 1, {2.331712, 2.331712, 2.331712}, {0.200556, 0.200556, 0.200556}},
    {false, 0.0, true, 2, {2.8, 2.8, 2.8}, {0.4, 0.4, 0.4}},
    {false, std::nullopt, false, 0, {3.445898, 3.5, 3.5}, {0.6, 0.545898, 0.545898}},
    {true, std::nullopt, false, 0, {3.845342, 3.845342, 3.845342}, {0.200556, 0.200556, 0.200556}},
    {false, 20.0, true, 0, {4.131712, 4.111712, 4.131712}, {0.4, 0.4, 0.4}},
    {true, std::nullopt, false, 1, {4.131712, 4.111712, 4.131712}, {0.200556, 0.200556, 0.200556}},
}};

// With a resting x of 75, the first row moves from 75 to 77, a sweep ends at 0, and the glide back
// runs from 95 to 75.
BasicAnimation arrowAnimation(const ArrowRow& row, size_t arrow, double restX, double now) {
  BasicAnimation animation;
  animation.keyPath = row.opacity ? kOpacity : kPositionX;
  if (row.fromOffset) animation.fromValue = restX + *row.fromOffset;
  animation.toValue = row.toRest ? restX + row.toValue : row.toValue;
  animation.beginTime = now + row.begin[arrow];
  animation.duration = row.duration[arrow];
  // The rows leave gaps, so an end value has to hold until the next row takes over: opacity
  // reaches 0 at 2.245898 and starts to return at 2.331712. Without the hold the arrow would show
  // its resting state in between.
  animation.fillsForwards = true;
  animation.removedOnCompletion = false;
  animation.timing = TimingFunction::easeInEaseOut();
  return animation;
}

}  // namespace

ArrowAnimationView::ArrowAnimationView(QWidget* parent)
    : ArrowAnimationView(AnimationClock::steady(), ResourceImages::imageNamed, parent) {}

ArrowAnimationView::ArrowAnimationView(AnimationClock& clock, ImageSource images, QWidget* parent)
    : QWidget(parent),
      images_(std::move(images)),
      driver_(std::make_unique<LayerAnimationDriver>(clock, [this] { update(); })) {
  showStaticArrows();
}

// Defined here because the header only forward-declares LayerAnimationDriver, and unique_ptr needs
// the whole type to delete it.
ArrowAnimationView::~ArrowAnimationView() = default;

int ArrowAnimationView::runsLeft() {
  return arrowRunsLeft;
}

void ArrowAnimationView::resetRunsLeftForTests() {
  arrowRunsLeft = kRunsAtStart;
}

const AnimationLayer& ArrowAnimationView::rootLayer() const {
  return *driver_->rootLayer();
}

void ArrowAnimationView::setAnimated(bool animated) {
  // Remembered so that resizeEvent can repeat the last request.
  animated_ = animated;
  if (animated) {
    startArrowAnimation();
  } else {
    showStaticArrows();
  }
}

void ArrowAnimationView::showStaticArrows() {
  std::vector<std::shared_ptr<AnimationLayer>> arrows;
  buildArrows(arrows);
}

void ArrowAnimationView::startArrowAnimation() {
  if (arrowRunsLeft < 1) {
    showStaticArrows();
    return;
  }
  std::vector<std::shared_ptr<AnimationLayer>> arrows;
  if (!buildArrows(arrows)) return;
  // Read once, so that the delays of all three arrows count from the same moment.
  const double now = driver_->now();
  std::vector<std::shared_ptr<RepeatingAnimationsManager>> managers;
  for (size_t arrow = 0; arrow < arrows.size(); ++arrow) {
    auto manager = RepeatingAnimationsManager::create(arrows[arrow], kArrowCycle);
    // The QPointer turns null if the view is deleted before the callback comes; the run is then
    // still counted, but there is no view to stop.
    manager->setOnFinishedAnimation([view = QPointer<ArrowAnimationView>(this)](int index, int count) {
      arrowCycleFinished(view.data(), index, count);
    });
    const double restX = arrows[arrow]->value(kPositionX);
    for (const ArrowRow& row : kArrowRows) manager->addBaseAnimation(arrowAnimation(row, arrow, restX, now));
    managers.push_back(std::move(manager));
  }
  if (arrowRunsLeft < 1) return;
  for (const auto& manager : managers) manager->start();
}

bool ArrowAnimationView::buildArrows(std::vector<std::shared_ptr<AnimationLayer>>& arrows) {
  auto root = std::make_shared<AnimationLayer>();
  root->setAnchorPoint(QPointF(0, 0));
  root->setBoundsSize(size());
  std::array<QIcon, kArrows.size()> icons;
  bool complete = true;
  for (size_t arrow = 0; arrow < kArrows.size(); ++arrow) {
    // All images are looked up before any arrow layer is made, so one missing image gives an empty
    // root rather than a partial row. An empty ImageSource counts as missing, because calling it
    // would throw.
    icons[arrow] = images_ ? images_(QString::fromLatin1(kArrows[arrow].image)) : QIcon();
    complete = complete && !icons[arrow].isNull();
  }
  if (complete) {
    // The arrows stand on the bottom edge, the first 25 left of the middle.
    const double firstX = width() / 2.0 - kFirstArrowInset;
    for (size_t arrow = 0; arrow < kArrows.size(); ++arrow) {
      const ArrowSpec& spec = kArrows[arrow];
      auto layer = std::make_shared<AnimationLayer>(QString::fromLatin1(spec.layerName));
      // The anchor is the image's bottom left corner, so x is its left edge. In a view 200 wide
      // the arrows rest at 75, 87 and 98.
      layer->setAnchorPoint(QPointF(0, 1));
      layer->setBoundsSize(QSizeF(spec.width, kArrowHeight));
      layer->setPosition(QPointF(firstX + spec.xOffset, height()));
      layer->setContents(icons[arrow]);
      root->addSublayer(layer);
      arrows.push_back(std::move(layer));
    }
  }
  driver_->setRootLayer(std::move(root));
  return complete;
}

// With a count of 10, only index 9 counts as a run. Three arrows finishing take the counter from 3
// to 0, and the last one stops its view. Another view still moving pushes it below zero at its own
// next finish and stops then, hence the test for less than 1.
void ArrowAnimationView::arrowCycleFinished(ArrowAnimationView* view, int index, int count) {
  if (index != count - 1) return;
  --arrowRunsLeft;
  if (arrowRunsLeft < 1 && view) view->setAnimated(false);
}

void ArrowAnimationView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  LayerPainter::paint(painter, rootLayer(), driver_->now());
}

// Resting places and animation targets are computed from the size at build time, so the layers
// must be rebuilt when it changes.
void ArrowAnimationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new layout restarts the hint from its beginning.
  setAnimated(animated_);
}
