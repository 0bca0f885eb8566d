#include "operations/OperationAlerts.h"

#include <QtGlobal>
#include <mutex>

namespace {
// The presenter until the user interface installs its own. The texts are the
// model's fixed texts; nothing of the user's is logged.
class LoggedOperationAlerts : public OperationAlerts {
 public:
  void showModal(const QString& messageText, const QString& informativeText,
                 std::function<void()> afterDismissal) override {
    qWarning("%s: %s", qUtf8Printable(messageText), qUtf8Printable(informativeText));
    if (afterDismissal) afterDismissal();
  }
};

std::mutex operationAlertsMutex;

std::shared_ptr<OperationAlerts>& installedOperationAlerts() {
  static std::shared_ptr<OperationAlerts> presenter;
  return presenter;
}
}  // namespace

std::shared_ptr<OperationAlerts> OperationAlerts::shared() {
  std::lock_guard lock(operationAlertsMutex);
  auto& presenter = installedOperationAlerts();
  if (!presenter) presenter = std::make_shared<LoggedOperationAlerts>();
  return presenter;
}

void OperationAlerts::setShared(std::shared_ptr<OperationAlerts> presenter) {
  std::lock_guard lock(operationAlertsMutex);
  installedOperationAlerts() = std::move(presenter);
}
