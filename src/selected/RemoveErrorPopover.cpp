#include "selected/RemoveErrorPopover.h"

#include "foundation/Error.h"

QPointer<QWidget> RemoveErrorPopover::showError(const Error& error, const QRect& rect, QWidget* view) {
  (void)error;
  return showText({}, rect, view);
}

QPointer<QWidget> RemoveErrorPopover::showWarning(const QString& title, const QString& message, const QRect& rect,
                                                  QWidget* view) {
  (void)title;
  return showText(message, rect, view);
}

QPointer<QWidget> RemoveErrorPopover::showText(const QString& text, const QRect& rect, QWidget* view) {
  (void)text;
  (void)rect;
  (void)view;
  return nullptr;
}
