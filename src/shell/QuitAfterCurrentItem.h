#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Quitting while a remove, move or copy runs. Every way of quitting (the
// Quit command, a termination signal, closing the window) comes to the main
// window's close; while a run goes on the close is held back, the run ends
// its item in progress and leaves the others, the window says so, and once
// the run's results are in the application quits. Quitting at once would
// leave an item half moved: copied to its destination, half deleted at its
// source. Main thread only.
class QuitAfterCurrentItem : public QObject {
 public:
  struct Run {
    std::function<bool()> isRunning;
    // Calls `settled` once the run is wound up (at once without a run).
    std::function<void(std::function<void()> settled)> finishCurrentItem;
  };

  // Watches `window`'s close; `quit` quits the application.
  QuitAfterCurrentItem(QWidget& window, Run run, std::function<void()> quit = &QCoreApplication::quit);
  ~QuitAfterCurrentItem() override;

  // Whether a quit waits for the current item.
  bool isFinishing() const { return finishing_; }
  // The notice over the window while it waits; none before.
  QLabel* notice() const { return notice_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void beginFinishing();
  void showNotice();
  void settle();

  QPointer<QWidget> window_;
  Run run_;
  std::function<void()> quit_;
  bool finishing_ = false;
  bool settled_ = false;
  QPointer<QLabel> notice_;
};
