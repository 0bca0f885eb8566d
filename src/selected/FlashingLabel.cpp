/*
 * Shows a line of text for the running operation and pulses its opacity. configureWith() turns a
 * state into text, visibility and animation; the text layer holds the styled text and the pulse,
 * and paintEvent() draws that layer as it stands at the driver's present time. The pulse takes its
 * begin time from the same driver, so both are measured on one clock.
 */
#include "selected/FlashingLabel.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "selected/FlashingTextLayer.h"
#include "selected/RemoveListViewControllerLocalizable.h"
#include "uikit/AnimationClock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <limits>

const QString FlashingLabel::animationKey = QStringLiteral("opacityAnimationKey");

namespace {

constexpr double kFadeSeconds = 1.0;
// Line height of the label's text style.
constexpr int kLineHeight = 16;

}  // namespace

FlashingLabel::FlashingLabel(QWidget* parent, AnimationClock& clock)
    : QWidget(parent),
      style_(TextStyleApplierGenerator::generator(FigmaColor::text_caption2_78percents, FigmaTextStyle::style24,
                                                  TextAlignment::center, LineBreakMode::byTruncatingTail)),
      textLayer_(std::make_shared<FlashingTextLayer>()),
      driver_(clock, [this] { update(); }) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // With the anchor at (0, 0), the position set in layoutTextLayer() is where the layer's corner
  // lies, so the layer covers the widget exactly.
  textLayer_->setAnchorPoint(QPointF(0, 0));
  layoutTextLayer();
  driver_.setRootLayer(textLayer_);
}

FlashingLabel::~FlashingLabel() = default;

void FlashingLabel::setCurrentState(int state) {
  if (const auto known = makeDoCollectionCurrentOperationState(state)) currentState_ = *known;
}

void FlashingLabel::configureWith(int state) {
  if (const auto known = makeDoCollectionCurrentOperationState(state)) configureWith(*known);
}

void FlashingLabel::configureWith(DoCollectionCurrentOperationState state) {
  // A repeated state returns here, so a running pulse is not thrown back to full opacity. A state
  // stored by setCurrentState() counts as shown too.
  if (state == currentState_) return;
  currentState_ = state;
  stopAnimation();
  if (state == DoCollectionCurrentOperationState::none) {
    setStringValue(QString());
    setHidden(true);
    return;
  }
  setStringValue(textFor(state));
  setHidden(false);
  startAnimation();
}

QString FlashingLabel::textFor(DoCollectionCurrentOperationState state) {
  switch (state) {
    case DoCollectionCurrentOperationState::moving:
      return RemoveListViewControllerLocalizable::movingFlashingLabel();
    case DoCollectionCurrentOperationState::removing:
      return RemoveListViewControllerLocalizable::removingFlashingLabel();
    case DoCollectionCurrentOperationState::copying:
      return RemoveListViewControllerLocalizable::copyingFlashingLabel();
    case DoCollectionCurrentOperationState::freeingUp:
      return RemoveListViewControllerLocalizable::freeingUpFlashingLabel();
    case DoCollectionCurrentOperationState::none:
      break;
  }
  return QString();
}

// The text's width decides sizeHint(), so the enclosing layout has to be told to ask for it again.
void FlashingLabel::setStringValue(const std::optional<QString>& value) {
  stringValue_ = value;
  textLayer_->setString(style_->convert(value.value_or(QString())));
  updateGeometry();
  update();
}

void FlashingLabel::startAnimation() {
  stopAnimation();
  BasicAnimation pulse;
  pulse.keyPath = QStringLiteral("opacity");
  pulse.fromValue = 1;
  pulse.toValue = 0;
  pulse.beginTime = driver_.now();
  pulse.duration = kFadeSeconds;
  pulse.repeatCount = std::numeric_limits<double>::infinity();
  // Each fade runs back the way it came: opacity is 1 at the start, 0 after 1 second and 1 again
  // after 2, without end.
  pulse.autoreverses = true;
  textLayer_->addAnimation(pulse, animationKey);
  update();
}

void FlashingLabel::stopAnimation() {
  textLayer_->removeAnimation(animationKey);
  update();
}

QSize FlashingLabel::sizeHint() const {
  const QString text = textLayer_->string().text;
  // Empty text may have no format to take a font from, so the widget's own font stands in and the
  // width comes out as 0. Otherwise the width is rounded up, 100.2 to 101, so that no fraction of
  // the text is cut off.
  const QFont font = text.isEmpty() ? this->font() : textLayer_->string().formats.value(0).format.font();
  return QSize(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))), kLineHeight);
}

void FlashingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  textLayer_->drawInContext(painter, driver_.now());
}

void FlashingLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTextLayer();
}

void FlashingLabel::layoutTextLayer() {
  textLayer_->setPosition(QPointF(0, 0));
  textLayer_->setBoundsSize(size());
}
