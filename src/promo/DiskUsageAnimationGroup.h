#pragma once

#include <QRect>
#include <QVariant>
#include <functional>
#include <vector>

class QObject;
class QWidget;

// The disk-usage panel's animation groups: values that move together over
// one duration, scaled by DiskUsageAnimationTiming, with a completion that
// runs once all have ended.
namespace DiskUsageAnimationGroup {

// One value animated from `from` to `to`; `apply` shows each step.
struct Tween {
  QVariant from;
  QVariant to;
  std::function<void(const QVariant&)> apply;
};

// Runs the tweens together for `seconds` of design time in a group owned by
// `owner`. When the group ends each tween shows its end value (a group of
// length 0 ends at once and shows no steps of its own) and then
// `completion` runs.
void run(QObject& owner, double seconds, const std::vector<Tween>& tweens, std::function<void()> completion);

// A view's frame moving to `to`.
Tween frame(QWidget& view, const QRect& to);
// A view's alpha moving to `to`.
Tween alpha(QWidget& view, double to);

// A view's alpha, drawn by an opacity effect while below 1. Alpha and
// hiding are separate, as on the design's platform.
double alphaOf(const QWidget& view);
void setAlpha(QWidget& view, double alpha);

}  // namespace DiskUsageAnimationGroup
