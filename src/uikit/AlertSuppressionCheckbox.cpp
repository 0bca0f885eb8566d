/*
 * Switches between the stock checkbox and its own drawing: a styled title or a main image turns
 * the latter on, and size hint, painting and hit testing all ask drawsItself() so that they agree.
 * When it draws itself, the image sits at the left edge, centred vertically, and the title takes
 * the remaining width through the shared cell.
 */
#include "uikit/AlertSuppressionCheckbox.h"

#include "uikit/ButtonTitleLayout.h"
#include "uikit/ImageExtensions.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr double kImageTitleSpacing = 4.0;

}  // namespace

void AlertSuppressionCheckbox::setAttributedTitle(const AttributedString& title) {
  attributedTitle_ = title;
  setText(title.text);
  updateGeometry();
  update();
}

void AlertSuppressionCheckbox::setImage(const QIcon& image) {
  image_ = image;
  updateGeometry();
  update();
}

// No updateGeometry() here: the size is measured from the main image alone, and this image is
// drawn into that same frame.
void AlertSuppressionCheckbox::setAlternateImage(const QIcon& image) {
  alternateImage_ = image;
  update();
}

QSizeF AlertSuppressionCheckbox::imageSize() const {
  return image_.isNull() ? QSizeF() : ImageExtensions::size(image_);
}

QSize AlertSuppressionCheckbox::sizeHint() const {
  if (!drawsItself()) return QCheckBox::sizeHint();
  // With an image but no styled title, the checkbox's plain text stands in, here and in painting.
  const AttributedString title = attributedTitle_.value_or(AttributedString{text(), {}});
  const QSizeF titleSize = ButtonTitleLayout::size(title, font());
  const QSizeF image = imageSize();
  // The gap counts only beside an image: 16 wide with a title of 50.2 gives 70.2, rounded up to 71
  // so that the title is not cut.
  const double width = image.width() + (image.isEmpty() ? 0 : kImageTitleSpacing) + titleSize.width();
  const double height = std::max(image.height(), titleSize.height());
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void AlertSuppressionCheckbox::paintEvent(QPaintEvent* event) {
  if (!drawsItself()) {
    QCheckBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF image = imageSize();
  double titleLeft = 0;
  if (!image.isEmpty()) {
    const QIcon& shown = isChecked() && !alternateImage_.isNull() ? alternateImage_ : image_;
    const QRectF frame(QPointF(0, (height() - image.height()) / 2), image);
    cell_.drawImage(painter, shown, frame);
    titleLeft = image.width() + kImageTitleSpacing;
  }
  const AttributedString title = attributedTitle_.value_or(AttributedString{text(), {}});
  cell_.drawTitle(painter, title, font(), QRectF(titleLeft, 0, width() - titleLeft, height()));
}

// When drawn here, the whole widget takes clicks, since the style's own hit area need not match
// the image and title.
bool AlertSuppressionCheckbox::hitButton(const QPoint& position) const {
  return drawsItself() ? rect().contains(position) : QCheckBox::hitButton(position);
}
