/*
 * Shows one item as text or an image, read in the background. setPreviewItem remembers the item
 * and, when the view is in a window and large enough, passes it to showItem, which clears the old
 * content and starts a load; the callback then fills shownText_ and shownImage_ for paintEvent.
 * viewDidMoveToWindow repeats the attempt with a remembered item. The mouse handlers keep a click
 * count, so that the release ending a double-click reaches the delegate.
 */
#include "appstyle/SimpleQuickLookPreviewView.h"

#include "uikit/PreviewLoader.h"
#include "uikit/QuickLook.h"
#include "uikit/ViewWindow.h"
#include "uikit/WindowMoveObserver.h"

#include <QMouseEvent>
#include <QPainter>

SimpleQuickLookPreviewView::SimpleQuickLookPreviewView(QWidget* parent)
    : QWidget(parent), windowMoves_(new WindowMoveObserver(*this, [this] { viewDidMoveToWindow(); })) {}

std::optional<SimpleQuickLookPreviewView::ClickIdentity>& SimpleQuickLookPreviewView::lastHandledDoubleClick() {
  // One record for the whole process, shared by the views, so a release delivered again to another
  // view is recognised too.
  static std::optional<ClickIdentity> last;
  return last;
}

void SimpleQuickLookPreviewView::setPreviewItem(const std::optional<QUrl>& item) {
  cachedPreviewItem_ = item;
  const bool showable = ViewWindow::window(*this) && width() > minimumShownSide && height() > minimumShownSide;
  if (showable) showItem(item);
}

std::shared_ptr<PreviewLoader> SimpleQuickLookPreviewView::loader() {
  if (!loader_) loader_ = std::make_shared<PreviewLoader>();
  return loader_;
}

void SimpleQuickLookPreviewView::showItem(const std::optional<QUrl>& item) {
  shownItem_ = item;
  shownImage_ = QImage();
  shownText_.clear();
  update();
  if (!item || !item->isLocalFile()) {
    loading_ = false;
    return;
  }
  loading_ = true;
  const QUrl url = *item;
  const QSize size = this->size();
  // The callback has its own copies of url and size, so the icon matches the request even if the
  // view is resized meanwhile.
  loader()->loadLatestPreview(this, url, size * 2, [this, url, size](const QuickLook::Preview& preview) {
    loading_ = false;
    shownText_ = preview.text;
    shownImage_ = preview.image;
    // Anything that is neither text nor an image shows its icon, which only
    // the main thread may make.
    if (shownText_.isEmpty() && shownImage_.isNull()) shownImage_ = QuickLook::imageWithPreviewOfFileAtUrl(url, size, false);
    update();
  });
}

void SimpleQuickLookPreviewView::viewDidMoveToWindow() {
  if (cachedPreviewItem_) setPreviewItem(cachedPreviewItem_);
}

void SimpleQuickLookPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!shownText_.isEmpty()) {
    painter.drawText(QRectF(rect()).adjusted(8, 8, -8, -8), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     shownText_);
    return;
  }
  if (shownImage_.isNull()) return;
  // A 400 by 200 image in a 300 by 300 view becomes 300 by 150, placed 75 down.
  const QSizeF shown = QSizeF(shownImage_.deviceIndependentSize()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, shownImage_);
}

void SimpleQuickLookPreviewView::mousePressEvent(QMouseEvent* event) {
  clickCount_ = 1;
  QWidget::mousePressEvent(event);
}

void SimpleQuickLookPreviewView::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);  // counts as a press first
  // Set after the base handler, which calls mousePressEvent and so puts the count back to 1.
  clickCount_ = 2;
}

// A release delivered twice for the same double-click asks for one window.
void SimpleQuickLookPreviewView::mouseReleaseEvent(QMouseEvent* event) {
  const ClickIdentity identity{event->timestamp(), event->globalPosition()};
  if (lastHandledDoubleClick() == identity) return;
  if (clickCount_ == 2) {
    // Recorded before the delegate runs, so a repeat arriving during that call is already known.
    lastHandledDoubleClick() = identity;
    if (const auto delegate = delegate_.lock()) delegate->showQuicklookInNewWindow();
  }
  QWidget::mouseReleaseEvent(event);
}
