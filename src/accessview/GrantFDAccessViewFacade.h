#pragma once

#include "accessview/GrantAccessHelpViewConfig.h"

class QWidget;

// Builds the drawn miniature of the privacy settings with the steps (or the
// granted state) over it.
class GrantFDAccessViewFacade {
 public:
  GrantFDAccessViewFacade() = delete;
  // A new illustration (a GrantAccessHelpViewController, which is its own
  // view) with the config applied, owned by the caller (parent it).
  static QWidget* helpViewController(const GrantAccessHelpViewConfig& config);
};
