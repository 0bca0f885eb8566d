/*
 * Waits for conditions by polling: each round checks, runs pending Qt events and sleeps a
 * millisecond.
 */
#include "EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <memory>

#include "runtime/MainThread.h"

bool processEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    // Asks once more, since the condition may have come true after the loop's check.
    if (timer.elapsed() > timeoutMs) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
    QThread::msleep(1);
  }
  return true;
}

bool runWhatWasPosted(int timeoutMs) {
  if (QCoreApplication::instance() == nullptr) return false;
  // MainThread's work takes its place among the posted events: once it
  // runs, all posted before it has.
  const auto reached = std::make_shared<bool>(false);
  // The flag is shared because this work can still run after a timed-out wait has returned.
  MainThread::dispatchAsync([reached] { *reached = true; });
  return processEventsUntil([reached] { return *reached; }, timeoutMs);
}

void processEventsFor(int ms) {
  runWhatWasPosted();
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  } while (timer.elapsed() < ms);
}
