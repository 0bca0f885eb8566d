#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QVariantAnimation;

// One timed group of the right pane's switch animation: eases a progress
// from 0 to 1 over its duration (ease-in-ease-out, cubic (0.42, 0, 0.58, 1))
// and hands every step to `apply`; the completion runs once when the clock
// passes the end. A stopped group reports nothing more. The clock is
// injectable so that tests step it; a QTimer asks it while the group runs.
class PaneAnimationGroup : public QObject {
  Q_OBJECT

 public:
  // Milliseconds from any fixed start.
  using Clock = std::function<qint64()>;

  PaneAnimationGroup(int durationMs, std::function<void(double)> apply, std::function<void()> completion,
                     Clock clock, QObject* parent = nullptr);
  ~PaneAnimationGroup() override;

  void start();
  void stop();
  bool isRunning() const { return running_; }
  // Applies the clock's present time; finishes the group past its end.
  void tick();

  static Clock steadyClock();

 private:
  int durationMs_;
  std::function<void(double)> apply_;
  std::function<void()> completion_;
  Clock clock_;
  QPointer<QVariantAnimation> easing_;
  QTimer timer_;
  qint64 startMs_ = 0;
  bool running_ = false;
};
