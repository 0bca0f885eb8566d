/*
 * Shows one item's picture, chosen by its preview type: icons are set at once, while a loaded
 * picture arrives through a callback queued to the main thread. The current item pointer doubles
 * as the token that tells a late answer from a current one. Painting prefers the thumbnail and
 * falls back to the icon.
 */
#include "lists/PreviewImageView.h"

#include "foundation/StringPaths.h"
#include "lists/WorkspaceIcons.h"
#include "lists/ZVPreviewItem.h"
#include "runtime/MainThread.h"
#include "uikit/PreviewLoader.h"

#include <QPainter>
#include <QPointer>

namespace {

constexpr double kPictureShare = 0.8;

}  // namespace

PreviewImageView::PreviewImageView(QWidget* parent) : QWidget(parent) {}

void PreviewImageView::setAngle(double degrees) {
  angle_ = degrees;
  update();
}

QRectF PreviewImageView::pictureRect() const {
  // A 200 by 100 view gives a side of 80, placed at (60, 10).
  const double side = std::min(width() * kPictureShare, height() * kPictureShare);
  return {width() * 0.5 - side * 0.5, height() * 0.5 - side * 0.5, side, side};
}

void PreviewImageView::setIcon(const QIcon& icon) {
  icon_ = icon;
  // The thumbnail must go, since paintEvent() would draw it over the new icon.
  thumbnail_ = QImage();
  update();
}

void PreviewImageView::setThumbnail(const QImage& image) {
  thumbnail_ = image;
  update();
}

void PreviewImageView::configure(FileSystemItem* item, PreviewLoader& loader) {
  if (item_ == item) return;
  // Set before loading starts, because the callback compares against it.
  item_ = item;
  if (!item) {
    setIcon(QIcon());
    return;
  }
  const QString path = ZVPreviewItem::previewItemURL(*item).toLocalFile();
  switch (ZVPreviewItem::previewType(*item)) {
    case PreviewType::typeIcon:
      setIcon(WorkspaceIcons::iconForFileType(StringPaths::pathExtension(path)));
      return;
    case PreviewType::fileIcon:
      setIcon(WorkspaceIcons::iconForFile(path));
      return;
    case PreviewType::quickLook:
      break;
  }
  // The loader answers here and later on its pool; either way the picture
  // is set on the main thread, in the order of the answers, and only while
  // this view still shows the item.
  QPointer<PreviewImageView> guard(this);
  loader.loadImage(ZVPreviewItem::previewItemURL(*item), [guard, item](const PreviewLoader::Picture& picture) {
    MainThread::dispatchAsync([guard, item, picture] {
      // The guard is tested on the main thread, where widgets are destroyed, so the view can't
      // vanish between test and use. The item is compared by address and not dereferenced.
      if (!guard || guard->item_ != item) return;
      if (!picture.thumbnail.isNull()) {
        guard->setThumbnail(picture.thumbnail);
      } else if (!picture.icon.isNull()) {
        guard->setIcon(picture.icon);
      }
    });
  });
}

void PreviewImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF square = pictureRect();
  // Moving the origin to the square's centre and back makes the tilt turn about that centre
  // instead of the view's corner.
  painter.translate(square.center());
  painter.rotate(-angle_);  // the design's angles turn counter-clockwise, Qt's y axis points down
  painter.translate(-square.center());
  if (!thumbnail_.isNull()) {
    // A 400 by 200 thumbnail in an 80 square is drawn 80 by 40, centred.
    const QSizeF shown = QSizeF(thumbnail_.size()).scaled(square.size(), Qt::KeepAspectRatio);
    const QRectF target(square.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
    painter.drawImage(target, thumbnail_);
  } else if (!icon_.isNull()) {
    icon_.paint(&painter, square.toRect());
  }
}
