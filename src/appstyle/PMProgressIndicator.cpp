/*
 * A progress bar that can also show itself on the dock icon and write an estimate of the remaining
 * time to a text field. setDoubleValue() drives it: it updates the bar, registers the indicator
 * with its controller and refreshes the text. The estimate comes from the progress made since a
 * remembered start point, which updateProgressText() moves forward so that the rate follows recent
 * speed. Minimum, maximum and the indeterminate state reach the underlying bar through
 * applyRangeToBar().
 */
#include "appstyle/PMProgressIndicator.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/PMProgressIndicatorController.h"

#include <QLabel>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Remaining seconds above each bound, first match wins.
constexpr std::array<std::pair<double, const char*>, 12> kRemainingTexts = {{
    {555, "About ten minutes remaining"},
    {495, "About nine minutes remaining"},
    {435, "About eight minutes remaining"},
    {375, "About seven minutes remaining"},
    {315, "About six minutes remaining"},
    {255, "About five minutes remaining"},
    {195, "About four minutes remaining"},
    {135, "About three minutes remaining"},
    {75, "About two minutes remaining"},
    {50, "About one minute remaining"},
    {10, "Less than a minute remaining"},
    {5, "About ten seconds remaining"},
}};

QString css(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

}  // namespace

PMProgressIndicator::PMProgressIndicator(QWidget* parent)
    : QProgressBar(parent), clock_(PMProgressIndicatorController::steadyClock()) {
  // The bar's own percentage stays off; progress text goes to the separate text field.
  setTextVisible(false);
  applyRangeToBar();
}

PMProgressIndicator::~PMProgressIndicator() {
  // Takes the indicator out of the controller, which was handed a bare pointer to it.
  if (drawDockProgress_) setDrawDockProgress(false);
}

void PMProgressIndicator::awakeFromNib() {
  // Sets the flag without registering; the first setDoubleValue() that gets past its early return
  // does that.
  drawDockProgress_ = true;
  displayPercentage_ = false;
  displayTimeRemaining_ = true;
  lastValue_ = 0;
}

void PMProgressIndicator::applyDesignLook() {
  setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid %2; border-radius: 3px; }"
                               "QProgressBar::chunk { border-radius: 2px; background: qlineargradient("
                               "x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 %3, stop: 1 %4); }")
                    .arg(css(nsColor(FigmaColor::dark_4_32percents)), css(nsColor(FigmaColor::stroke_3_20percents_layer0)),
                         css(nsColor(FigmaColor::other_bg1_gradientcomponent0)),
                         css(nsColor(FigmaColor::other_bg1_gradientcomponent1))));
}

PMProgressIndicatorController& PMProgressIndicator::controller() const {
  // A controller set on this indicator takes precedence over the shared one.
  return controller_ ? *controller_ : PMProgressIndicatorController::sharedInstance();
}

void PMProgressIndicator::setMinValue(double value) {
  minValue_ = value;
  applyRangeToBar();
}

void PMProgressIndicator::setMaxValue(double value) {
  maxValue_ = value;
  applyRangeToBar();
}

void PMProgressIndicator::setIndeterminate(bool indeterminate) {
  indeterminate_ = indeterminate;
  applyRangeToBar();
}

void PMProgressIndicator::applyRangeToBar() {
  // The bar moves on its own while its range is empty.
  if (indeterminate_) {
    setRange(0, 0);
    return;
  }
  setRange(qRound(minValue_), qRound(maxValue_));
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. It happens while the limits are set one after the other: with minimum 50 and
  // maximum still 10, the value is clamped to 50.
  setValue(qRound(std::clamp(doubleValue_, minValue_, std::max(minValue_, maxValue_))));
}

void PMProgressIndicator::setDrawDockProgress(bool draw) {
  drawDockProgress_ = draw;
  if (draw) {
    controller().addProgressIndicator(this);
  } else {
    controller().removeProgressIndicator(this);
  }
}

void PMProgressIndicator::setDoubleValue(double value) {
  const double whole = std::trunc(value);
  // Skips the work while the whole part stays the same. After 41 was shown, 41.9 is dropped before
  // it is even stored, and 42 goes through.
  if (std::trunc(whole + 0.5) == static_cast<double>(lastValue_)) return;
  doubleValue_ = value;
  applyRangeToBar();
  lastValue_ = static_cast<std::int32_t>(whole);
  if (drawDockProgress_) {
    controller().addProgressIndicator(this);
    // A bar at either end shows no band on the icon.
    if (value > maxValue_ - kEpsilon || value < minValue_ + kEpsilon) controller().removeProgressIndicator(this);
  }
  if (progressText_) updateProgressText();
}

void PMProgressIndicator::updateProgressText() {
  if (!progressText_) return;
  if (indeterminate_) {
    progressText_->setText(QString());
    return;
  }
  const double value = doubleValue_;
  const double now = clock_();
  // Back at the minimum a new run begins, so the old start points are forgotten.
  if (value < minValue_ + kEpsilon) {
    startTime_.reset();
    startTime2_.reset();
  }
  // The first call of a run notes the time and the fraction to measure from. No time has passed
  // yet, so no estimate follows.
  if (!startTime_) {
    startTime_ = now;
    startFraction_ = value / maxValue_;
    progressText_->setText(QString());
  }
  // Once the first start point is older than the window, a second one is noted beside it.
  if (now - *startTime_ > kWindowSeconds && !startTime2_) {
    startTime2_ = now;
    startFraction2_ = value / maxValue_;
  }
  // When the second is older than the window too, it replaces the first. With frequent updates the
  // rate is thus measured over roughly one to two windows, never from a point just noted.
  if (startTime2_ && now - *startTime2_ > kWindowSeconds) {
    startTime_ = startTime2_;
    startFraction_ = startFraction2_;
    startTime2_.reset();
  }
  const double elapsed = std::fabs(now - *startTime_);
  const double fraction = (value - minValue_) / (maxValue_ - minValue_);
  const std::optional<QString> timeText = timeRemainingText(fraction, elapsed);
  if (displayPercentage_ && timeText) {
    progressText_->setText(QString::asprintf("%.0f %% completed - ", fraction * 100) + *timeText);
  } else if (displayPercentage_) {
    progressText_->setText(QString::asprintf("%.0f %% completed", fraction * 100));
  } else if (timeText) {
    // With neither a percentage nor an estimate to show, the field keeps its last text.
    progressText_->setText(*timeText);
  }
}

std::optional<QString> PMProgressIndicator::timeRemainingText(double fraction, double elapsed) const {
  // Half a second must pass first, as a rate over a shorter time would jump about.
  if (!displayTimeRemaining_ || elapsed <= 0.5) return std::nullopt;
  const double rate = (fraction - startFraction_) / elapsed;
  // Without progress since the window began there is nothing to estimate.
  if (rate == 0 || !std::isfinite(rate)) return std::nullopt;
  // With a range of 0 to 100, going from 20 to 30 in 10 seconds is a rate of 0.01 per second; the
  // remaining 0.7 then takes 70 seconds, shown as "About one minute remaining".
  return remainingTimeText((1 - fraction) / rate);
}

QString PMProgressIndicator::remainingTimeText(double seconds) {
  if (seconds > 615) {
    // Adding 0.75 before the cut to a whole number rounds up from a quarter minute on: 660 seconds
    // give 11 minutes, 690 give 12. The limit keeps a huge estimate within what an int can hold.
    const double minutes = std::min(seconds / 60 + 0.75, static_cast<double>(std::numeric_limits<int>::max()));
    return QStringLiteral("About %1 minutes remaining").arg(static_cast<int>(minutes));
  }
  // Relies on the bounds falling from row to row: 100 seconds first exceeds 75 and reads as two
  // minutes.
  for (const auto& [bound, text] : kRemainingTexts) {
    if (seconds > bound) return QString::fromLatin1(text);
  }
  // Reached at five seconds or less.
  return QStringLiteral("About five seconds remaining");
}

// Draws at once instead of waiting for the event loop, so progress can show during work that
// blocks it.
void PMProgressIndicator::display() {
  if (drawDockProgress_) controller().drawProgressIndicators();
  if (progressText_) progressText_->repaint();
  repaint();
}
