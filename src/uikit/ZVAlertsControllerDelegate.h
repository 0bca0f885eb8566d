#pragma once

class ZVAlertWindow;

// Told by a config-driven alert window that one of its buttons ended it,
// before the button's own action runs. Closing the window is the
// delegate's business.
class ZVAlertsControllerDelegate {
 public:
  virtual ~ZVAlertsControllerDelegate() = default;
  virtual void alertWindowIsDone(ZVAlertWindow& window) = 0;
};
