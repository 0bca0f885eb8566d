#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "scan/PurgeableSpaceAlerts.h"

// The alerts of purgeable-space freeing, shown as sheets on one window with
// the application's alert facade: the confirmation (with its
// do-not-show-again checkbox, kept in "ShowCleanPergeableSpaceAlert"), the
// result, an error, and the refusal of a Selected-list action during a run.
// Names put into the texts are escaped first. Main thread only.
class PSCleanerAlertsManager : public PurgeableSpaceAlerts {
 public:
  // The title of a Selected-list action (0 remove, 1 move, 2 copy).
  using ActionTitle = std::function<QString(int action)>;

  PSCleanerAlertsManager(QWidget* window, ActionTitle actionTitle);

  QWidget* window() const { return window_; }

  // The same alerts for any window. Without a window nothing is shown, and
  // the confirmation answers false (unless it is switched off).
  static void showConfirmAlertIfNeed(QWidget* window, const QByteArray& volumePath, int64_t size,
                                     std::function<void(bool)> completion);
  static void showRecoveryResult(QWidget* window, int64_t freedBytes);
  static void showError(QWidget* window, const QString& message);
  static void showCanPerformAlert(QWidget* window, const QString& actionTitle);

  void showConfirmAlertIfNeed(const QByteArray& volumePath, int64_t size,
                              std::function<void(bool)> completion) override;
  void showRecoveryResult(int64_t freedBytes) override;
  void showError(const QString& message) override;
  void showCanPerformAlert(int action) override;
  void showNothingFreedError() override;

 private:
  QPointer<QWidget> window_;
  ActionTitle actionTitle_;
};
