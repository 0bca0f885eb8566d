/*
 * Runs sets of value changes side by side and draws widget transparency. The frame and alpha
 * helpers build tweens whose start is the view's state at that moment, so they should be made just
 * before run plays them. Alpha is kept as a property on the widget, which lets a later tween start
 * from where the last one left off.
 */
#include "promo/DiskUsageAnimationGroup.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "promo/DiskUsageAnimationTiming.h"

namespace DiskUsageAnimationGroup {
namespace {

const char* const kAlphaProperty = "diskUsageAlpha";

}  // namespace

void run(QObject& owner, double seconds, const std::vector<Tween>& tweens, std::function<void()> completion) {
  auto* group = new QParallelAnimationGroup(&owner);
  const int milliseconds = DiskUsageAnimationTiming::scaledMilliseconds(seconds);
  for (const Tween& tween : tweens) {
    auto* animation = new QVariantAnimation(group);
    animation->setStartValue(tween.from);
    animation->setEndValue(tween.to);
    animation->setDuration(milliseconds);
    // With the owner as context, the steps stop reaching the tween once the owner is destroyed.
    QObject::connect(animation, &QVariantAnimation::valueChanged, &owner, tween.apply);
    group->addAnimation(animation);
  }
  // The tweens are copied because the caller's vector may be gone when the group ends.
  QObject::connect(group, &QAbstractAnimation::finished, &owner, [tweens, completion = std::move(completion)] {
    for (const Tween& tween : tweens) tween.apply(tween.to);
    if (completion) completion();
  });
  // Started last, since a group of length 0 finishes inside this call and the handlers must
  // already be connected.
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

Tween frame(QWidget& view, const QRect& to) {
  // The view may be destroyed while the animation runs; the weak pointer turns later steps into
  // no-ops.
  return {view.geometry(), to, [view = QPointer<QWidget>(&view)](const QVariant& value) {
            if (view) view->setGeometry(value.toRect());
          }};
}

Tween alpha(QWidget& view, double to) {
  return {alphaOf(view), to, [view = QPointer<QWidget>(&view)](const QVariant& value) {
            if (view) setAlpha(*view, value.toDouble());
          }};
}

double alphaOf(const QWidget& view) {
  const QVariant value = view.property(kAlphaProperty);
  // A view whose alpha was never set counts as opaque.
  return value.isValid() ? value.toDouble() : 1.0;
}

// The effect paints the whole subtree offscreen, so it is there only while
// the view is partly transparent.
void setAlpha(QWidget& view, double alpha) {
  view.setProperty(kAlphaProperty, alpha);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view.graphicsEffect());
  if (alpha >= 1) {
    // Setting a null effect also deletes the installed one.
    if (effect) view.setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new QGraphicsOpacityEffect(&view);
    view.setGraphicsEffect(effect);
  }
  effect->setOpacity(alpha);
}

}  // namespace DiskUsageAnimationGroup
