#pragma once

#include "uikit/ZVCustomAlertWindowConfig.h"

#include <memory>
#include <optional>
#include <vector>

class ZVAlert;

// Holds the look every new alert receives, and the alerts: an alert is
// listed from its creation until its presentation ended. While it is shown
// the list keeps it alive, so a caller may drop it right after showing it;
// an alert never shown stays listed only as long as its owner keeps it.
// Main thread only.
class ZVAlertsManager {
 public:
  static ZVAlertsManager& shared();

  // The look of alerts created afterwards; none leaves them the empty look.
  const std::optional<ZVCustomAlertWindowConfig>& styles() const { return styles_; }
  void setStyles(std::optional<ZVCustomAlertWindowConfig> styles) { styles_ = std::move(styles); }
  void applyStyles(const ZVCustomAlertWindowConfig& styles) { styles_ = styles; }

  // The listed alerts that still live, in the order they were created.
  std::vector<std::shared_ptr<ZVAlert>> alerts() const;

  // Lists a new alert without keeping it alive.
  void add(const std::shared_ptr<ZVAlert>& alert);
  // Keeps a listed alert alive while it is shown.
  void keepAlive(const ZVAlert& alert);
  // Takes the alert off the list. An alert kept alive is let go only after
  // the current event, since its own window may be what is ending it.
  void remove(const ZVAlert& alert);

 private:
  struct Entry {
    const ZVAlert* identity;
    std::weak_ptr<ZVAlert> alert;
    std::shared_ptr<ZVAlert> keptAlive;
  };

  static void releaseLater(std::vector<std::shared_ptr<ZVAlert>> alerts);

  std::optional<ZVCustomAlertWindowConfig> styles_;
  std::vector<Entry> alerts_;
};
