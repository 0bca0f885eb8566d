/*
 * Turns a left press into a drag of the subclass's address. The press handler builds the data and
 * the image, blocks in exec() until the drag ends, and then probes access and tells the listener.
 */
#include "accessview/LogoDragSourceView.h"

#include "accessview/DraggableLogoViewListener.h"

#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

LogoDragSourceView::LogoDragSourceView(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::OpenHandCursor);
}

void LogoDragSourceView::setImage(const QIcon& image) {
  image_ = image;
  update();
}

std::unique_ptr<QMimeData> LogoDragSourceView::pasteboardData() const {
  auto data = std::make_unique<QMimeData>();
  data->setUrls({draggedURL()});
  return data;
}

void LogoDragSourceView::draggingSessionEnded() {
  if (isAccessGranted() && listener_) listener_->draggableLogoViewDidGrantAccess();
}

// The image fills the drag frame; a frame away from the view's origin (the
// frame in the parent's coordinates) shifts the image by that offset.
QPixmap LogoDragSourceView::dragImage() const {
  const QRect frame = dragImageFrame();
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels: a 96 by 96 frame at ratio 2 needs 192 by 192.
  QPixmap pixmap(frame.size() * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  if (!image_.isNull()) {
    QPainter painter(&pixmap);
    image_.paint(&painter, QRect(QPoint(0, 0), frame.size()));
  }
  return pixmap;
}

void LogoDragSourceView::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // exec() runs an event loop in which this view may be deleted.
  QPointer<LogoDragSourceView> self(this);
  auto* drag = new QDrag(this);
  // The drag takes ownership of the data.
  drag->setMimeData(pasteboardData().release());
  drag->setPixmap(dragImage());
  // A press at (40, 50) with the frame at (10, 5) gives (30, 45), which keeps the image under the
  // cursor.
  drag->setHotSpot(event->position().toPoint() - dragImageFrame().topLeft());
  drag->exec(sourceOperationMask(), Qt::LinkAction);
  if (self) draggingSessionEnded();
}

void LogoDragSourceView::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  image_.paint(&painter, rect());
}
