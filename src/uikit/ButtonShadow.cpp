/*
 * A function-local static keeps one shadow, built on the first call.
 */
#include "uikit/ButtonShadow.h"

ButtonShadow& clearShadow() {
  static ButtonShadow shadow{QPointF(), 0, QColor(Qt::transparent)};
  return shadow;
}
