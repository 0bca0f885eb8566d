#pragma once

#include <QString>
#include <functional>
#include <memory>

// Shows the operations model's alerts. The model cannot show windows itself:
// whoever owns the user interface installs a presenter that shows the alert
// modally for the application, with its single default button, and calls
// `afterDismissal` once it is closed. Until one is installed, alerts go to
// the log and `afterDismissal` runs at once.
class OperationAlerts {
 public:
  virtual ~OperationAlerts() = default;
  virtual void showModal(const QString& messageText, const QString& informativeText,
                         std::function<void()> afterDismissal) = 0;

  // The installed presenter, or the logging one.
  static std::shared_ptr<OperationAlerts> shared();
  // An empty pointer brings back the logging presenter.
  static void setShared(std::shared_ptr<OperationAlerts> presenter);
};
