/*
 * Splits wheel events between a scroll area and its parent widget. They arrive in two ways,
 * through wheelEvent and through an event filter on the viewport of an inner scroll area, and both
 * ask scrollsWith before doing anything. The answer stays in currentScrollMatches_, so later
 * events of a gesture reuse what its beginning stored.
 */
#include "lists/QDGuidedScrollView.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>
#include <cstdlib>

QDGuidedScrollView::QDGuidedScrollView(QWidget* parent) : QScrollArea(parent) {}

void QDGuidedScrollView::setDocumentView(QWidget* view) {
  if (guidedViewport_) guidedViewport_->removeEventFilter(this);
  guidedViewport_ = nullptr;
  // Only a document view that is itself a scroll area is resized to fill this one and gets the
  // filter.
  auto* scrollArea = qobject_cast<QAbstractScrollArea*>(view);
  setWidgetResizable(scrollArea != nullptr);
  setWidget(view);
  if (scrollArea) {
    guidedViewport_ = scrollArea->viewport();
    // The inner viewport receives its wheel events first, so wheelEvent here would come too late
    // to divert them.
    guidedViewport_->installEventFilter(this);
  }
}

bool QDGuidedScrollView::scrollsWith(const QWheelEvent& event) {
  const Qt::ScrollPhase phase = event.phase();
  if (phase == Qt::ScrollBegin || phase == Qt::NoScrollPhase) {
    // A trackpad reports pixels, a wheel only angles.
    const QPoint delta = event.pixelDelta().isNull() ? event.angleDelta() : event.pixelDelta();
    // For a vertical view, a delta of (3, -10) gives along 10 and across 3, a match; (5, 5) gives
    // none.
    const int along = std::abs(scrollDirection_ == ScrollDirection::vertical ? delta.y() : delta.x());
    const int across = std::abs(scrollDirection_ == ScrollDirection::vertical ? delta.x() : delta.y());
    currentScrollMatches_ = along > across;
  }
  return currentScrollMatches_;
}

void QDGuidedScrollView::passToParent(QWheelEvent& event) {
  QWidget* parent = parentWidget();
  if (parent) {
    const QPointF position = parent->mapFromGlobal(event.globalPosition());
    QWheelEvent passed(position, event.globalPosition(), event.pixelDelta(), event.angleDelta(), event.buttons(),
                       event.modifiers(), event.phase(), event.inverted(), event.source(), event.pointingDevice());
    QCoreApplication::sendEvent(parent, &passed);
  }
  // Taken either way, so that the toolkit does not hand it up a second time.
  event.accept();
}

void QDGuidedScrollView::wheelEvent(QWheelEvent* event) {
  if (scrollsWith(*event)) {
    QScrollArea::wheelEvent(event);
  } else {
    passToParent(*event);
  }
}

bool QDGuidedScrollView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == guidedViewport_ && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (scrollsWith(*wheel)) return false;
    passToParent(*wheel);
    // True keeps the inner area from scrolling with an event the parent already got.
    return true;
  }
  return QScrollArea::eventFilter(watched, event);
}
