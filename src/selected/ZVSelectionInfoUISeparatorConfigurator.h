#pragma once

#include <QColor>
#include <optional>

// The line between a footer's halves: its colour and where it starts.
struct ZVSelectionInfoUISeparatorConfigurator {
  std::optional<QColor> color;
  double leadingDistance = 0;
  double topDistance = 0;
};
