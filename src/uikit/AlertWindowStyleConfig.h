#pragma once

#include "uikit/AlertWindowButtonConfig.h"
#include "uikit/AlertWindowButtonType.h"
#include "uikit/AlertWindowCheckboxConfig.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

// The look of the config-driven alert window. A control without an entry
// in `buttonsConfig` stays hidden; the default value shows no button, no
// checkbox and no background.
struct AlertWindowStyleConfig {
  // Installed behind everything; the window takes it over.
  QPointer<QWidget> backgroundView;
  std::function<void(QWidget& window)> backgroundConfigBlock;
  std::map<AlertWindowButtonType, AlertWindowButtonConfig> buttonsConfig;
  std::optional<AlertWindowCheckboxConfig> checkboxConfig;
};
