#pragma once

#include <QColor>
#include <QPointF>

// A shadow under a button title. The offset follows the design's axes: a
// positive y lifts the shadow up.
struct ButtonShadow {
  QPointF offset;
  double blurRadius = 0;
  QColor color = QColor(0, 0, 0, 85);  // black at a third

  bool operator==(const ButtonShadow&) const = default;
};

// The shared clear shadow: one process-wide shadow whose colour is fully
// transparent, made on first use. It can be read, replaced and changed in
// place.
ButtonShadow& clearShadow();
