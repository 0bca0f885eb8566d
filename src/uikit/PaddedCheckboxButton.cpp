/*
 * Draws a check box as a square image at the left edge with the title in the remaining width,
 * picking the plain or the alternate pair by the checked state. The cell does the drawing, while
 * the padding source only enters the width. Setters store and repaint; the plain title also renews
 * the layout, because the size is measured from it.
 */
#include "uikit/PaddedCheckboxButton.h"

#include <QPainter>
#include <cmath>

#include "uikit/ButtonCellWithPadding.h"
#include "uikit/ButtonPaddingSource.h"
#include "uikit/ButtonTitleLayout.h"

PaddedCheckboxButton::PaddedCheckboxButton(const ButtonCellWithPadding& cell, const ButtonPaddingSource& padding,
                                           QWidget* parent)
    : QAbstractButton(parent), cell_(cell), padding_(padding) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
}

void PaddedCheckboxButton::setImage(const QIcon& image) {
  image_ = image;
  update();
}

void PaddedCheckboxButton::setAlternateImage(const QIcon& image) {
  alternateImage_ = image;
  update();
}

void PaddedCheckboxButton::setAttributedTitle(const AttributedString& title) {
  attributedTitle_ = title;
  setText(title.text);
  updateGeometry();
  update();
}

void PaddedCheckboxButton::setAttributedAlternateTitle(const AttributedString& title) {
  attributedAlternateTitle_ = title;
  update();
}

QSize PaddedCheckboxButton::intrinsicContentSize() const {
  const QSizeF title = ButtonTitleLayout::size(attributedTitle_, font());
  // Rounded up so no fraction of the title is lost: a title 40.3 wide with a padding of 4 gives 16
  // + 49 = 65.
  const int width = kImageSide + static_cast<int>(std::ceil(title.width() + 2 * padding_.textPadding()));
  return {width, std::max(kImageSide, static_cast<int>(std::ceil(title.height())))};
}

void PaddedCheckboxButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF imageFrame(0, (height() - kImageSide) / 2.0, kImageSide, kImageSide);
  cell_.drawImage(painter, isChecked() ? alternateImage_ : image_, imageFrame);
  const QRectF titleFrame(kImageSide, 0, width() - kImageSide, height());
  cell_.drawTitle(painter, isChecked() ? attributedAlternateTitle_ : attributedTitle_, font(), titleFrame);
}
