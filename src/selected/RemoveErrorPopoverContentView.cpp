/*
 * Puts one background widget behind the siblings in the view's parent, at construction or on a
 * later parent change.
 */
#include "selected/RemoveErrorPopoverContentView.h"

#include "selected/RemoveErrorControllerBgView.h"

#include <QEvent>

RemoveErrorPopoverContentView::RemoveErrorPopoverContentView(QWidget* parent) : QWidget(parent) {
  // The override of event() cannot run while the QWidget base is being constructed, so a parent
  // given here is handled directly.
  if (parent) viewDidMoveToWindow();
}

bool RemoveErrorPopoverContentView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange) viewDidMoveToWindow();
  return handled;
}

void RemoveErrorPopoverContentView::viewDidMoveToWindow() {
  QWidget* frame = parentWidget();
  if (!frame || backgroundView_) return;
  auto* background = new RemoveErrorControllerBgView(frame);
  background->lower();
  background->show();
  backgroundView_ = background;
}
