/*
 * Draws a button's image and title in the given frame moved by the paddings, the title through the
 * helper that turns font smoothing off.
 */
#include "uikit/ZVButtonCellWithPaddingLocal.h"

#include <QPainter>

#include "uikit/ButtonTitleLayout.h"
#include "uikit/ZVCocoaPackageDrawing.h"

void ZVButtonCellWithPaddingLocal::drawImage(QPainter& painter, const QIcon& image, const QRectF& frame,
                                             QIcon::Mode mode, QIcon::State state) const {
  // toAlignedRect widens to whole pixels: from x 1.5 to 11.5 becomes 1 to 12.
  image.paint(&painter, imageFrame(frame).toAlignedRect(), Qt::AlignCenter, mode, state);
}

QRectF ZVButtonCellWithPaddingLocal::drawTitle(QPainter& painter, const AttributedString& title, const QFont& font,
                                               const QRectF& frame) const {
  const QRectF shifted = titleFrame(frame);
  ZVCocoaPackage::drawWithDisabledFontSmoothing(painter,
                                                [&] { ButtonTitleLayout::draw(painter, title, font, shifted); });
  return shifted;
}
