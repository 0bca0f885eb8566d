#pragma once

#include <QColor>
#include <QList>
#include <memory>
#include <optional>

#include "selected/ZVSelectionInfoUILayoutConfigurator.h"
#include "selected/ZVSelectionInfoUISeparatorConfigurator.h"
#include "uikit/AttributedStringGenerator.h"

// The styles and distances of a selection-info footer.
struct ZVSelectionInfoUIConfigurator {
  // The size number, and the count below 10.
  std::shared_ptr<const AttributedStringGenerator> valueStyle;
  // The count from 10 up, when present.
  std::shared_ptr<const AttributedStringGenerator> alternativeValueStyle;
  // The size unit and the count text.
  std::shared_ptr<const AttributedStringGenerator> metrixStyle;
  // The "selected" line of both halves.
  std::shared_ptr<const AttributedStringGenerator> stateStyle;
  double borderWidth = 0;
  QColor fillColor;
  double cornerRadius = 0;
  std::optional<QList<QColor>> strokeColors;
  // Carried along; the footer does not draw it.
  QColor borderColor;
  // None hides the separator.
  std::optional<ZVSelectionInfoUISeparatorConfigurator> separatorConfigurator;
  ZVSelectionInfoUILayoutConfigurator layoutConfigurator;
};
