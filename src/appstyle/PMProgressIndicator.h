#pragma once

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class PMProgressIndicatorController;

// A progress bar that can also show its progress on the application's icon
// (through PMProgressIndicatorController) and fill a text field with an
// estimate of the time remaining ("About two minutes remaining").
//
// Its value is a double between a minimum and a maximum; changes that keep
// the whole-number part of the value are dropped before any work. The rate
// behind the estimate is measured over a window whose start moves forward
// about every 3.5 seconds.
class PMProgressIndicator : public QProgressBar {
  Q_OBJECT

 public:
  using Clock = std::function<double()>;

  explicit PMProgressIndicator(QWidget* parent = nullptr);
  ~PMProgressIndicator() override;

  // The settings a layout file gives: draws on the icon, shows the time
  // remaining without a percentage.
  virtual void awakeFromNib();
  // The bar in the design's colours on a dark window: a dark track with a
  // light hairline, filled left to right from colour 52 to colour 53. Empty
  // (at rest) it shows only the track.
  void applyDesignLook();

  double doubleValue() const { return doubleValue_; }
  virtual void setDoubleValue(double value);
  double minValue() const { return minValue_; }
  void setMinValue(double value);
  double maxValue() const { return maxValue_; }
  void setMaxValue(double value);
  bool isIndeterminate() const { return indeterminate_; }
  void setIndeterminate(bool indeterminate);

  QLabel* progressText() const { return progressText_; }
  void setProgressText(QLabel* label) { progressText_ = label; }
  bool drawDockProgress() const { return drawDockProgress_; }
  void setDrawDockProgress(bool draw);
  bool displayPercentage() const { return displayPercentage_; }
  void setDisplayPercentage(bool display) { displayPercentage_ = display; }
  bool displayTimeRemaining() const { return displayTimeRemaining_; }
  void setDisplayTimeRemaining(bool display) { displayTimeRemaining_ = display; }
  std::int32_t lastValue() const { return lastValue_; }

  // The start of the rate's measuring windows, in clock seconds.
  const std::optional<double>& startTime() const { return startTime_; }
  const std::optional<double>& startTime2() const { return startTime2_; }

  void updateProgressText();
  // Redraws the icon at once (when drawing on it), the text field and the bar.
  void display();

  // The text for `seconds` remaining; a negative or undefined time reads as
  // the shortest.
  static QString remainingTimeText(double seconds);

  PMProgressIndicatorController& controller() const;
  // The shared controller unless set.
  void setController(PMProgressIndicatorController* controller) { controller_ = controller; }
  // A steady clock in seconds unless set.
  void setClock(Clock clock) { clock_ = std::move(clock); }

 private:
  static constexpr double kEpsilon = 0.00001;
  static constexpr double kWindowSeconds = 3.5;

  void applyRangeToBar();
  // The time text, or none when it cannot be estimated yet.
  std::optional<QString> timeRemainingText(double fraction, double elapsed) const;

  QPointer<QLabel> progressText_;
  std::optional<double> startTime_;
  std::optional<double> startTime2_;
  bool drawDockProgress_ = false;
  bool displayPercentage_ = false;
  bool displayTimeRemaining_ = false;
  double startFraction_ = 0;
  double startFraction2_ = 0;
  std::int32_t lastValue_ = 0;

  double doubleValue_ = 0;
  double minValue_ = 0;
  double maxValue_ = 100;
  bool indeterminate_ = false;
  PMProgressIndicatorController* controller_ = nullptr;
  Clock clock_;
};
