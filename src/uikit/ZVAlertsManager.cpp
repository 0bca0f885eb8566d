#include "uikit/ZVAlertsManager.h"

#include "uikit/RecentlyActiveWindows.h"
#include "uikit/ZVAlert.h"

#include <QObject>
#include <algorithm>

namespace {

class AlertsHolder : public QObject {
 public:
  explicit AlertsHolder(std::vector<std::shared_ptr<ZVAlert>> alerts) : alerts_(std::move(alerts)) {}

 private:
  std::vector<std::shared_ptr<ZVAlert>> alerts_;
};

}  // namespace

ZVAlertsManager& ZVAlertsManager::shared() {
  static ZVAlertsManager manager;
  // From the application's first use of alerts (its launch sets their
  // look), so that an alert knows the window it belongs to.
  RecentlyActiveWindows::startWatching();
  return manager;
}

std::vector<std::shared_ptr<ZVAlert>> ZVAlertsManager::alerts() const {
  std::vector<std::shared_ptr<ZVAlert>> alive;
  for (const Entry& entry : alerts_) {
    if (std::shared_ptr<ZVAlert> alert = entry.alert.lock()) alive.push_back(std::move(alert));
  }
  return alive;
}

void ZVAlertsManager::add(const std::shared_ptr<ZVAlert>& alert) {
  std::erase_if(alerts_, [](const Entry& entry) { return entry.alert.expired(); });
  alerts_.push_back({alert.get(), alert, nullptr});
}

void ZVAlertsManager::keepAlive(const ZVAlert& alert) {
  for (Entry& entry : alerts_) {
    if (entry.identity == &alert) entry.keptAlive = entry.alert.lock();
  }
}

void ZVAlertsManager::remove(const ZVAlert& alert) {
  std::vector<std::shared_ptr<ZVAlert>> released;
  std::erase_if(alerts_, [&](Entry& entry) {
    if (entry.identity != &alert) return false;
    if (entry.keptAlive) released.push_back(std::move(entry.keptAlive));
    return true;
  });
  if (!released.empty()) releaseLater(std::move(released));
}

// Held by an object deleted after the current event. Should the application
// end first, the alerts are left to the end of the process.
void ZVAlertsManager::releaseLater(std::vector<std::shared_ptr<ZVAlert>> alerts) {
  auto* holder = new AlertsHolder(std::move(alerts));
  holder->deleteLater();
}
