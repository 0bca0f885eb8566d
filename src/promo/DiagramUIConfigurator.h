#pragma once

#include "promo/DiagramSegmentPopoverUIConfigurator.h"
#include "promo/DiagramSegmentUIConfigurator.h"

#include <QColor>
#include <optional>

// The look of a usage bar: its border and corner radius, and the parts
// handed on to its segments and to their popovers.
template <class Category>
struct DiagramUIConfigurator {
  std::optional<QColor> borderColor = QColor(Qt::transparent);
  double borderWidth = 0;
  double cornerRadius = 4;
  std::optional<DiagramSegmentUIConfigurator<Category>> segmentsUIConfigurator;
  std::optional<DiagramSegmentPopoverUIConfigurator> segmentPopoverUIConfigurator;
};
