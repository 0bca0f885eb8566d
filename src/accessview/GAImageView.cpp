/*
 * Paints an icon as large as fits its bounds, centred and in proportion, over an optional blurred
 * silhouette of itself. Both setters store their value and request a repaint; the sizes and the
 * shadow are worked out anew in paintEvent.
 */
#include "accessview/GAImageView.h"

#include "uikit/GaussianBlur.h"

#include <QPainter>

GAImageView::GAImageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void GAImageView::setImage(const QIcon& image) {
  image_ = image;
  update();
}

void GAImageView::setShadow(std::optional<TextShadow> shadow) {
  shadow_ = std::move(shadow);
  update();
}

void GAImageView::paintEvent(QPaintEvent*) {
  if (image_.isNull() || width() <= 0 || height() <= 0) return;
  const qreal ratio = devicePixelRatioF();
  // The large request draws out the icon's biggest size, which serves for its proportions. An
  // image of 200 by 100 in a 50 by 50 view is shown at 50 by 25, 12 down from the top.
  const QSize natural = image_.actualSize(QSize(4096, 4096));
  const QSize shown = natural.isEmpty() ? size() : natural.scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  const QPixmap pixmap = image_.pixmap(shown, ratio);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (shadow_) {
    // The image's silhouette in the shadow colour, blurred and moved (the
    // design's y axis points up).
    QImage silhouette(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    silhouette.setDevicePixelRatio(ratio);
    silhouette.fill(Qt::transparent);
    QPainter tint(&silhouette);
    tint.drawPixmap(0, 0, pixmap);
    // SourceIn keeps the fill just where the image has already left alpha, which is why the
    // silhouette starts out transparent.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(silhouette.rect(), shadow_->color);
    tint.end();
    const QImage blurred = GaussianBlur::blurred(silhouette, shadow_->blurRadius / 2);
    painter.drawImage(target.topLeft() + QPointF(shadow_->offset.x(), -shadow_->offset.y()), blurred);
  }
  painter.drawPixmap(target, pixmap);
}
