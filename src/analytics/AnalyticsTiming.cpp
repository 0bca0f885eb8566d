#include "analytics/AnalyticsTiming.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

double AnalyticsTiming::now() const {
  if (clock) return clock();
  return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void AnalyticsTiming::schedule(double seconds, std::function<void()> work) const {
  if (scheduler) {
    scheduler(seconds, std::move(work));
    return;
  }
  // The application object runs the main thread's event loop; without one
  // there is no main queue to run the work on.
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  QTimer::singleShot(static_cast<int>(seconds * 1000.0), application, std::move(work));
}
