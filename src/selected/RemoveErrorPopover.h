#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;
struct Error;

// The popover a review-list row opens at its status button: the error of a
// failed item or the warning of an item that succeeded with one. It opens
// below the button (above it when the window has no room below), with an
// arrow to the button.
class RemoveErrorPopover {
 public:
  // Each returns the popover, already shown; it closes itself when the user
  // clicks elsewhere. `rect` is in `view`'s coordinates.
  static QPointer<QWidget> showError(const Error& error, const QRect& rect, QWidget* view);
  static QPointer<QWidget> showWarning(const QString& title, const QString& message, const QRect& rect, QWidget* view);
  static QPointer<QWidget> showText(const QString& text, const QRect& rect, QWidget* view);
};
