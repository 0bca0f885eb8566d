#pragma once

#include <QIcon>
#include <QString>

enum class GrantAccessHelpViewType {
  granted = 0,
  displaySteps = 1,
  empty = 2
};

// What the grant-access illustration shows.
struct GrantAccessHelpViewConfig {
  GrantAccessHelpViewType type = GrantAccessHelpViewType::empty;
  bool useScale = false;
  QString appName;
  QIcon appIcon;  // null when there is none
};
