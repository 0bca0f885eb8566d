#include "windows/SupportDialogCheckboxButtton.h"

#include <QPainter>
#include <cmath>

#include "uikit/ButtonTitleLayout.h"

SupportDialogCheckboxButtton::SupportDialogCheckboxButtton(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  cellClass_.awakeFromNib();
}

void SupportDialogCheckboxButtton::setImage(const QIcon& image) {
  image_ = image;
  update();
}

void SupportDialogCheckboxButtton::setAlternateImage(const QIcon& image) {
  alternateImage_ = image;
  update();
}

void SupportDialogCheckboxButtton::setAttributedTitle(const AttributedString& title) {
  attributedTitle_ = title;
  setText(title.text);
  updateGeometry();
  update();
}

void SupportDialogCheckboxButtton::setAttributedAlternateTitle(const AttributedString& title) {
  attributedAlternateTitle_ = title;
  update();
}

QSize SupportDialogCheckboxButtton::intrinsicContentSize() const {
  const QSizeF title = ButtonTitleLayout::size(attributedTitle_, font());
  const int width = kImageSide + static_cast<int>(std::ceil(title.width() + 2 * cellClass_.textPadding()));
  return {width, std::max(kImageSide, static_cast<int>(std::ceil(title.height())))};
}

void SupportDialogCheckboxButtton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF imageFrame(0, (height() - kImageSide) / 2.0, kImageSide, kImageSide);
  cellClass_.drawImage(painter, isChecked() ? alternateImage_ : image_, imageFrame);
  const QRectF titleFrame(kImageSide, 0, width() - kImageSide, height());
  cellClass_.drawTitle(painter, isChecked() ? attributedAlternateTitle_ : attributedTitle_, font(), titleFrame);
}
