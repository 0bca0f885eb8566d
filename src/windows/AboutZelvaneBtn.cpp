/*
 * Sets the pointing-hand cursor once, at construction; the rest is inherited.
 */
#include "windows/AboutZelvaneBtn.h"

AboutZelvaneBtn::AboutZelvaneBtn(QWidget* parent) : HoverCustomButton(parent) {
  setUseCursor(QCursor(Qt::PointingHandCursor));
}
