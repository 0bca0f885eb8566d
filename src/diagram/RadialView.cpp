/*
 * Paints in two layers: the rings into a cached image, then the selection straight onto the
 * widget. Redraw requests mark or schedule work for a later paint event, except displayIfNeeded,
 * which paints before it returns. Pointer events go to the controller, and a left press is
 * followed until its release so that a small tremble does not count as a drag. A drag out of the
 * view runs to its end inside dragFile, which tells the controller before and after.
 */
#include "diagram/RadialView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include "diagram/BandedPainting.h"
#include "diagram/DiagramContextMenuController.h"
#include "diagram/RadialController.h"

namespace {

RadialView::Clock elapsedMillisecondsClock() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return [timer] { return timer->elapsed(); };
}

}  // namespace

RadialView::RadialView(QWidget* parent)
    : QWidget(parent), bands_(BandedPainting::defaultBandCount()), clock_(elapsedMillisecondsClock()) {
  // Without tracking, Qt sends moves only while a button is held, and pointing at sectors relies
  // on moves with none.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Presses drill, rotate and drag here; none may reach the draggable
  // background below and move the window instead.
  setAttribute(Qt::WA_NoMousePropagation);
  growthRedraw_.setSingleShot(true);
  connect(&growthRedraw_, &QTimer::timeout, this, [this] { setNeedsDisplay(); });
}

RadialView::~RadialView() = default;

void RadialView::setController(std::shared_ptr<RadialController> controller) {
  controller_ = std::move(controller);
  setNeedsDisplay();
}

Qt::DropActions RadialView::draggingSourceOperationMaskForLocal(bool local) const {
  if (local) return Qt::MoveAction;
  return dragRemovable_ ? (Qt::CopyAction | Qt::MoveAction) : Qt::DropActions(Qt::CopyAction);
}

QPixmap RadialView::dragImageForPath(const QByteArray& path) const {
  QFileIconProvider provider;
  QIcon icon;
  if (!path.isEmpty()) icon = provider.icon(QFileInfo(QFile::decodeName(path)));
  // The file's own icon may be missing, so a generic one is tried, then the style's. The caller
  // still checks for a null pixmap.
  if (icon.isNull()) icon = provider.icon(QFileIconProvider::File);
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
  return icon.pixmap(QSize(kDragImageSide, kDragImageSide), devicePixelRatioF());
}

Qt::DropAction RadialView::dragFile(std::unique_ptr<QMimeData> data, const QByteArray& path) {
  // The drop runs an event loop of its own, in which the view may lose its
  // controller or go away.
  const std::shared_ptr<RadialController> controller = controller_;
  if (controller) controller->didChangeDraggingState(true);
  // The drag is a child of the view: if the view is destroyed during the drop, the drag goes with
  // it and this pointer turns null. After the drop only locals are used, for the same reason.
  QPointer<QDrag> drag = new QDrag(this);
  drag->setMimeData(data.release());
  const QPixmap image = dragImageForPath(path);
  if (!image.isNull()) {
    drag->setPixmap(image);
    // In logical pixels: at a ratio of 2 the pixmap is 64 pixels wide but measures 32 here, so the
    // hot spot is (16, 16).
    const QSizeF size = image.deviceIndependentSize();
    drag->setHotSpot(QPoint(qRound(size.width() / 2.0), qRound(size.height() / 2.0)));
  }
  const Qt::DropActions supported = draggingSourceOperationMaskForLocal(false);
  const Qt::DropAction result = dragRunner_ ? dragRunner_(*drag, supported) : drag->exec(supported, Qt::CopyAction);
  if (drag) drag->deleteLater();
  if (controller) {
    controller->didChangeDraggingState(false);
    controller->draggedImageEnded(result);
  }
  return result;
}

void RadialView::setNeedsDisplay() {
  // This redraw covers the growth that a waiting one was to show.
  growthRedraw_.stop();
  ringsDirty_ = true;
  update();
}

void RadialView::setNeedsDisplayGrowing() {
  if (ringsDirty_ || growthRedraw_.isActive()) return;  // a redraw is due anyway
  // If the last painting took 20 ms and ended at 1000, the next is due at 1060, so a call at 1015
  // waits 45 ms. A cheap painting, or none yet, gives 0.
  const qint64 wait =
      lastRingPaintMs_ > kCheapRingPaintMs && ringPaintEnd_ >= 0 ? ringPaintEnd_ + 3 * lastRingPaintMs_ - clock_() : 0;
  if (wait <= 0) {
    setNeedsDisplay();
  } else {
    // Meanwhile every paint shows the rings as they were.
    growthRedraw_.start(static_cast<int>(wait));
  }
}

void RadialView::setNeedsDisplaySelection(const QRectF& rect) {
  if (rect.isEmpty()) {
    update();
  } else {
    // Rounds outwards, so fractional edges are repainted too.
    update(rect.toAlignedRect());
  }
}

void RadialView::displayIfNeeded() { repaint(); }

void RadialView::paintRingsIfNeeded() {
  const qreal ratio = devicePixelRatioF();
  // The cache is in device pixels, so a change of screen ratio also makes it stale, not just a
  // resize.
  const QSize pixels = size() * ratio;
  if (!ringsDirty_ && ringsCache_.size() == pixels) return;
  if (ringsCache_.size() != pixels) ringsCache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  ringsCache_.setDevicePixelRatio(ratio);
  // A new QImage is uninitialised and a reused one still holds the old rings.
  ringsCache_.fill(Qt::transparent);
  const qint64 start = clock_();
  controller_->DrawRadialSructure(ringsCache_, bands_);
  ringPaintEnd_ = clock_();
  lastRingPaintMs_ = ringPaintEnd_ - start;
  ringsDirty_ = false;
  ++ringPaintCount_;
}

void RadialView::paintEvent(QPaintEvent*) {
  // Also guards paintRingsIfNeeded, which uses the controller unchecked.
  if (!controller_) return;
  paintRingsIfNeeded();
  QPainter painter(this);
  painter.drawImage(0, 0, ringsCache_);
  controller_->DrawSelectionLayer(painter);
}

void RadialView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new size paints the rings afresh anyway (see paintRingsIfNeeded).
  if (controller_) controller_->viewFrameChanged(this);
}

void RadialView::mouseMoveEvent(QMouseEvent* event) {
  // Moves with a button held are drags, not pointing.
  if (controller_ && event->buttons() == Qt::NoButton) controller_->operateMouseMoveFromRadialView(event->position());
  // Once set, the flag stays until the next press, so a drag may return to its starting point. The
  // distance is the sum of both axes: 6 across and 4 down count as 10.
  if (event->buttons() == Qt::LeftButton && pressPoint_ && !pressTravelled_) {
    pressTravelled_ = (event->position() - *pressPoint_).manhattanLength() >= QApplication::startDragDistance();
  }
  if (controller_ && event->buttons() == Qt::LeftButton && pressTravelled_) {
    controller_->LMouseDragged(event->position());
  }
  QWidget::mouseMoveEvent(event);
}

void RadialView::mousePressEvent(QMouseEvent* event) {
  if (controller_) controller_->hidePanel();
  if (event->button() == Qt::LeftButton) {
    pressPoint_ = event->position();
    pressTravelled_ = false;
    if (controller_) controller_->LMouseDown(event->position());
  }
  event->accept();
}

void RadialView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressPoint_.reset();
  if (controller_ && event->button() == Qt::LeftButton &&
      controller_->LMouseClick(event->position(), event->modifiers())) {
    // No move need follow a click, so the pointer's position is sent again when the controller
    // answers true.
    controller_->operateMouseMoveFromRadialView(event->position());
  }
  QWidget::mouseReleaseEvent(event);
}

void RadialView::contextMenuEvent(QContextMenuEvent* event) {
  const auto& menuController = controller_ ? controller_->menuController() : nullptr;
  if (!menuController) return QWidget::contextMenuEvent(event);
  // Points at the clicked item first, then hides the hover panel that
  // pointing shows: the menu stands in for it.
  controller_->operateMouseMoveFromRadialView(QPointF(event->pos()));
  controller_->hidePanel();
  // Returns at once, leaving the menu open after this handler ends.
  menuController->menu()->popup(event->globalPos());
  event->accept();
}

void RadialView::leaveEvent(QEvent* event) {
  if (controller_) controller_->mouseExited();
  QWidget::leaveEvent(event);
}
