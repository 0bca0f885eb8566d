#pragma once

#include <QString>
#include <optional>

// One name/value row of an item's information, with an optional tool tip
// for the value.
struct ItemParameter {
  QString name;
  QString value;
  std::optional<QString> tooltip;

  bool operator==(const ItemParameter&) const = default;
};
