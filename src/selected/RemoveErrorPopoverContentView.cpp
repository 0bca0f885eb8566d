#include "selected/RemoveErrorPopoverContentView.h"

#include "selected/RemoveErrorControllerBgView.h"
#include "uikit/AutoresizingMask.h"

#include <QEvent>

RemoveErrorPopoverContentView::RemoveErrorPopoverContentView(QWidget* parent) : QWidget(parent) {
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
  background->setGeometry(frame->rect());
  AutoresizingMask::setMask(*background, AutoresizingMask::widthSizable | AutoresizingMask::heightSizable);
  background->lower();
  background->show();
  backgroundView_ = background;
}
