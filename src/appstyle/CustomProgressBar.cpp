/*
 * Animates and paints a progress fill with two independent timers. setProgress stores the target
 * and the step, and m_progressTimer then drives tick, which advances the value, recomputes the
 * fill width and asks for a repaint. The stripe timer only requests repaints; stripeOffset derives
 * the position from the clock, so a late frame does not slow the stripes. awakeFromNib has to run
 * before stripes can appear, since it measures their image.
 */
#include "appstyle/CustomProgressBar.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

#include "appstyle/ColorExtraTokens.h"
#include "appstyle/FigmaColor.h"
#include "uikit/ResourceImages.h"

namespace {
const QString kStripeImage = QStringLiteral("progress1");
}

CustomProgressBar::CustomProgressBar(QWidget* parent) : QWidget(parent) {
  connect(&m_progressTimer, &QTimer::timeout, this, &CustomProgressBar::tick);
  stripeTimer_.setInterval(16);
  connect(&stripeTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void CustomProgressBar::awakeFromNib() {
  const QIcon stripes = ResourceImages::imageNamed(kStripeImage);
  // A missing image gives 0 and an icon without sizes gives -1, which is why the users of this
  // width test for <= 0.
  imageWidth = stripes.isNull() ? 0 : stripes.availableSizes().value(0).width();
  candyAnimatable_ = true;
  fillShown_ = true;
  setProgress(0, false);
}

void CustomProgressBar::setProgress(float progress, bool forced) {
  if (m_progressValueFinal > progress || forced) return;
  m_progressValueFinal = progress;
  if (m_progressValueCurrent > progress) m_progressValueCurrent = progress;
  // From 0 to 0.6 the step is 0.02, so 30 ticks of 6 ms take about 180 ms. A new target in
  // mid-glide recomputes the step from the value reached so far.
  m_progressValueStep = (m_progressValueFinal - m_progressValueCurrent) / kGlideSteps;
  // Every glide lasts a fifth of a second, so the bar shows what the run has
  // done as it is done rather than a second later. A glide under way keeps
  // its pace: restarted by every new value, the tick would never come while
  // values arrive faster than it, and the bar would stand still.
  if (!m_progressTimer.isActive()) m_progressTimer.start(kGlideTickMs);
}

void CustomProgressBar::tick() {
  m_progressValueCurrent += m_progressValueStep;
  // With a zero step the value can never pass the target, so the test below would leave the timer
  // running for good.
  if (m_progressValueStep == 0) {
    stopForced();
    return;
  }
  if (m_progressValueCurrent > m_progressValueFinal) {
    m_progressValueCurrent = m_progressValueFinal;
    m_progressTimer.stop();
    // The exact comparison works because the value was just set to the target, which is 1.0f for a
    // full bar.
    if (completionOnFinish_ && m_progressValueCurrent == 1.0f) {
      QPointer<CustomProgressBar> self(this);
      QTimer::singleShot(completionDelayMs_, this, [self] {
        if (!self) return;
        // Taken out of the member before the call, so it runs once and may itself install a new
        // completion.
        auto block = std::move(self->completionOnFinish_);
        self->completionOnFinish_ = nullptr;
        if (block) block();
      });
    }
  }
  fillShown_ = false;
  if (candyAnimatable_) {
    fillWidth_ = static_cast<int>(width() * m_progressValueCurrent);
    fillShown_ = true;
  }
  update();
}

void CustomProgressBar::stopForced() { m_progressTimer.stop(); }

void CustomProgressBar::cleanLayers() {
  fillShown_ = false;
  stripesShown_ = false;
  stripeTimer_.stop();
  update();
}

void CustomProgressBar::turnOnCandyAnimation(bool on) {
  cleanLayers();
  candyAnimatable_ = on;
  if (on) {
    startCandyAnimation();
  } else {
    m_progressValueFinal = 0;
    m_progressValueCurrent = 0;
    fillWidth_ = 0;
  }
}

void CustomProgressBar::startCandyAnimation() {
  fillShown_ = true;
  stripesShown_ = true;
  if (candyAnimatable_) {
    stripeStartMs_ = QDateTime::currentMSecsSinceEpoch();
    stripeTimer_.start();
  }
  update();
}

int CustomProgressBar::stripeOffset() const {
  if (imageWidth <= 0 || !stripeTimer_.isActive()) return 0;
  const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - stripeStartMs_;
  // With a 40 wide image and 625 ms elapsed, the phase is 125 / 500 = 0.25 and the offset -40 + 10
  // = -30.
  const double phase = double(elapsed % kStripePeriodMs) / kStripePeriodMs;
  return static_cast<int>(-imageWidth + phase * imageWidth);
}

void CustomProgressBar::paintEvent(QPaintEvent*) {
  if (!fillShown_ || fillWidth_ <= 0) return;
  QPainter painter(this);
  const QRect fill(0, 0, fillWidth_, height());
  painter.setClipRect(fill);
  QLinearGradient gradient(fill.topLeft(), fill.topRight());
  gradient.setColorAt(0, ColorExtra::colorForFigmaColor(int(FigmaColor::other_bg1_gradientcomponent0)));
  gradient.setColorAt(1, ColorExtra::colorForFigmaColor(int(FigmaColor::other_bg1_gradientcomponent1)));
  painter.fillRect(fill, gradient);
  if (!stripesShown_ || imageWidth <= 0) return;
  const QIcon stripes = ResourceImages::imageNamed(kStripeImage);
  const QPixmap tile = stripes.pixmap(stripes.availableSizes().value(0));
  // The extra image width keeps the right edge covered while the offset is negative; the clip cuts
  // the stripes to the fill.
  painter.drawTiledPixmap(QRect(stripeOffset(), 0, width() + imageWidth, height()), tile);
}
