#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// The alerts of purgeable-space freeing, shown as sheets on the window they
// were made for (the diagram's side makes them; the cleaner and its runs
// hold them as their "window"). Main thread only.
class PurgeableSpaceAlerts {
 public:
  virtual ~PurgeableSpaceAlerts() = default;
  // The confirmation before a run; `completion` gets true to go ahead. With
  // the confirmation switched off it gets true at once, before returning.
  virtual void showConfirmAlertIfNeed(const QByteArray& volumePath, int64_t size,
                                      std::function<void(bool)> completion) = 0;
  virtual void showRecoveryResult(int64_t freedBytes) = 0;
  virtual void showError(const QString& message) = 0;
  // The error that ends a run in which nothing was freed.
  virtual void showNothingFreedError() = 0;
  // The refusal of a Selected-list action (0 remove, 1 move, 2 copy) while
  // a run is under way.
  virtual void showCanPerformAlert(int action) = 0;
};
