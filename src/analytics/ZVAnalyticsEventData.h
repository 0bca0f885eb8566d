#pragma once

#include <QString>
#include <optional>

// What an analytics event sends: a category, an optional action and label.
struct ZVAnalyticsEventData {
  QString category;
  std::optional<QString> action;
  std::optional<QString> label;
};
