#include "diagram/AnimView.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>

#include "diagram/Utilmod.h"
#include "runtime/MainThread.h"

namespace {

// Thirty frames a second keep a glow that breathes once a second smooth.
// Each frame repaints the diagram's square through every layer
// beneath the pulse, and Qt's raster engine hands each large fill to its
// thread pool, so at sixty frames a second a loaded machine's scan ran a
// tenth slower in the window than without it.
constexpr int kPulseFrameMilliseconds = 33;

PulseAnimation::Clock pulseClock() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return [timer] { return static_cast<double>(timer->nsecsElapsed()) / 1e9; };
}

}  // namespace

AnimView::AnimView(QWidget* parent, PulseAnimation::Clock clock)
    : QWidget(parent), pulse_(clock ? std::move(clock) : pulseClock()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  frames_.setInterval(kPulseFrameMilliseconds);
  QObject::connect(&frames_, &QTimer::timeout, this, [this] { update(pulseFrame_.toAlignedRect()); });
}

void AnimView::initAnimationLayer() {
  layersCreated_ = true;
  pulseFrame_ = PulseAnimation::layerFrame(QRectF(rect()));
  layersShown_ = true;
}

void AnimView::StartAnimation() {
  initAnimationLayer();
  pulse_.start();
  frames_.start();
  update();
}

void AnimView::StopAnimation() {
  if (!layersCreated_) return;
  layersShown_ = false;
  pulse_.stop();
  frames_.stop();
  update();
}

void AnimView::ResumeAnimation() {
  if (!layersCreated_) StartAnimation();
}

void AnimView::RecalcAnimationParameters() {
  if (!layersCreated_) return;
  StopAnimation();
  // Refitted to the bounds the next pass of the event loop sees.
  QPointer<AnimView> self(this);
  MainThread::dispatchAsync([self] {
    if (self) self->StartAnimation();
  });
}

void AnimView::showScanningAnimation(bool show) {
  if (!layersCreated_) return;
  layersShown_ = show;
  update();
}

void AnimView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!layersCreated_) return;
  pulseFrame_ = PulseAnimation::layerFrame(QRectF(rect()));
  update();
}

void AnimView::paintEvent(QPaintEvent*) {
  if (!pulseLayersShown() || !pulse_.isRunning()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const QPointF centre = pulseFrame_.center();
  const double scale = pulse_.glowScale();
  const QSizeF grown = pulseFrame_.size() * scale;
  const QRectF glow(centre.x() - grown.width() / 2.0, centre.y() - grown.height() / 2.0, grown.width(),
                    grown.height());
  painter.setOpacity(pulse_.glowOpacity());
  painter.drawImage(glow, Utilmod::sharedUtil().mimgCiGlow());
  painter.setOpacity(pulse_.outlineOpacity());
  QPen pen(QColor::fromRgbF(78 / 255.0f, 90 / 255.0f, 120 / 255.0f, 0.5f), 1.0);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(pulseFrame_.adjusted(1.0, 1.0, -1.0, -1.0));
}
