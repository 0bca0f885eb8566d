#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

// A horizontal bar whose fill glides to each new fraction in 30 steps over a
// fifth of a second (the same quick glide the design gives the last one, to
// a full bar, so that the bar keeps up with the items of a run), filled
// with a left-to-right two-colour gradient and covered, while the candy look
// is on, by stripes of the image "progress1" sliding right by one pattern
// width every half second. It never moves backwards through setProgress.
class CustomProgressBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGlideSteps = 30;
  static constexpr int kGlideTickMs = 1000 / 150;
  static constexpr int kStripePeriodMs = 500;
  // Delay before the completion runs once the bar is full.
  static constexpr int kCompletionDelayMs = 200;

  explicit CustomProgressBar(QWidget* parent = nullptr);

  // Builds the look and starts from 0.
  void awakeFromNib();
  // Glides towards `progress` (0 to 1); a smaller value than the one being
  // approached, or a forced call, changes nothing.
  void setProgress(float progress, bool forced);
  // One step of the glide (the timer calls it).
  void tick();
  void stopForced();
  void turnOnCandyAnimation(bool on);
  void cleanLayers();
  void startCandyAnimation();

  // The pause before the completion runs, the design's 0.2 s by default.
  void setCompletionDelayMs(int ms) { completionDelayMs_ = ms; }

  std::function<void()> completionOnFinish() const { return completionOnFinish_; }
  void setCompletionOnFinish(std::function<void()> block) { completionOnFinish_ = std::move(block); }

  float currentValue() const { return m_progressValueCurrent; }
  float finalValue() const { return m_progressValueFinal; }
  float stepValue() const { return m_progressValueStep; }
  bool isGliding() const { return m_progressTimer.isActive(); }
  int tickIntervalMs() const { return m_progressTimer.interval(); }
  bool candyAnimatable() const { return candyAnimatable_; }
  // Width of the filled part, 0 when the fill is not shown.
  int fillWidth() const { return fillShown_ ? fillWidth_ : 0; }
  // Horizontal offset of the stripes, -imageWidth..0.
  int stripeOffset() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showFill();

  float m_progressValueCurrent = 0;
  float m_progressValueStep = 0;
  float m_progressValueFinal = 0;
  QTimer m_progressTimer;
  QTimer stripeTimer_;
  qint64 stripeStartMs_ = 0;
  int imageWidth = 0;
  bool candyAnimatable_ = true;
  bool fillShown_ = false;
  bool stripesShown_ = false;
  int fillWidth_ = 0;
  std::function<void()> completionOnFinish_;
  int completionDelayMs_ = kCompletionDelayMs;
};
