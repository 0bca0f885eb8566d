#include "selected/RemoveErrorPopover.h"

#include "appstyle/MessagePopoverController.h"
#include "foundation/Error.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "selected/RemoveErrorController.h"
#include "selected/RemoveErrorPopoverContentView.h"
#include "uikit/PopoverBounds.h"

#include <QFrame>
#include <QVBoxLayout>

QPointer<QWidget> RemoveErrorPopover::showError(const Error& error, const QRect& rect, QWidget* view) {
  return showText(UnifiedRemoveErrorInfo::failureDescription(error), rect, view);
}

QPointer<QWidget> RemoveErrorPopover::showWarning(const QString& title, const QString& message, const QRect& rect,
                                                  QWidget* view) {
  (void)title;  // the message says it all
  return showText(message, rect, view);
}

QPointer<QWidget> RemoveErrorPopover::showText(const QString& text, const QRect& rect, QWidget* view) {
  if (!view) return nullptr;
  // A popup closes itself on the next click outside it.
  auto* popover = new QFrame(view, Qt::Popup | Qt::FramelessWindowHint);
  popover->setObjectName(QStringLiteral("RemoveErrorPopover"));
  popover->setAttribute(Qt::WA_DeleteOnClose);

  auto* controller = new RemoveErrorController(popover);
  controller->loadView();
  controller->setDescription(text);
  auto* layout = new QVBoxLayout(popover);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(controller->view());
  popover->adjustSize();

  // Above the rectangle (the design's maximum-Y edge), below it when the
  // window has no room above; inside the window sideways.
  const QRect anchor(view->mapToGlobal(rect.topLeft()), rect.size());
  popover->move(MessagePopoverController::popoverOrigin(anchor, popover->size(), PopoverBounds::of(*view)));
  popover->show();
  return popover;
}
