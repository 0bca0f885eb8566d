/*
 * Adds the logo images and the cursor after the base class's waking.
 */
#include "appstyle/LogoButton.h"

void LogoButton::awakeFromNib() {
  HoverCustomButton::awakeFromNib();
  setImages(QStringLiteral("logo"));
  setUseCursor(QCursor(Qt::PointingHandCursor));
}
