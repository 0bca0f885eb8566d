/*
 * Switches an outline between normal use and a disabled mode, and passes hover changes and
 * disabled presses to the listener. The mouse handlers and tracksPointer read the same flag, so
 * setIgnoreMouseEvents changes all of them at once.
 */
#include "lists/FolderOutlineView.h"

#include <QMouseEvent>

#include "lists/HiglightedRowChangesListener.h"
#include "lists/TableViewHighlightController.h"

FolderOutlineView::FolderOutlineView(QWidget* parent) : HighlightingListView(parent) {
  setExpandsOnDoubleClick(false);
  enabledFocusPolicy_ = focusPolicy();
}

FolderOutlineView::~FolderOutlineView() = default;

void FolderOutlineView::setIgnoreMouseEvents(bool ignore) {
  // Disabling twice must not reach the code below: it would save NoFocus as the policy to restore,
  // and the view could no longer take the focus once enabled again.
  if (ignore == ignoreMouseEvents_) {
    if (ignore) resetHighlight();
    return;
  }
  ignoreMouseEvents_ = ignore;
  if (ignore) {
    enabledFocusPolicy_ = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The flag is already set here, so tracksPointer() is false and later pointer events do not
    // bring the highlight back.
    resetHighlight();
  } else {
    setFocusPolicy(enabledFocusPolicy_);
    viewport()->unsetCursor();
  }
}

void FolderOutlineView::resetHighlight() { highlightController().resetHighlight(); }

void FolderOutlineView::tableViewHighlightController(TableViewHighlightController&, int row) {
  highlightedRowDidChange(row);
}

void FolderOutlineView::highlightedRowDidChange(int row) {
  if (listener()) listener()->outlineViewDidChange(row);
}

void FolderOutlineView::mousePressEvent(QMouseEvent* event) {
  if (!ignoreMouseEvents_) {
    QTreeView::mousePressEvent(event);
    return;
  }
  event->accept();
  if (event->button() == Qt::LeftButton && listener()) listener()->onDisabledOutlinePressed();
}

// A double click's second press arrives as this event.
void FolderOutlineView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (ignoreMouseEvents_) {
    // In the disabled mode a left double click is therefore reported to the listener as two
    // presses.
    mousePressEvent(event);
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void FolderOutlineView::mouseReleaseEvent(QMouseEvent* event) {
  if (ignoreMouseEvents_) {
    event->accept();
    return;
  }
  QTreeView::mouseReleaseEvent(event);
}

void FolderOutlineView::mouseMoveEvent(QMouseEvent* event) {
  if (ignoreMouseEvents_) {
    event->accept();
    return;
  }
  QTreeView::mouseMoveEvent(event);
}
