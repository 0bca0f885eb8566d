#include "selected/RemoveErrorPopover.h"

#include "foundation/Error.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "selected/RemoveErrorController.h"
#include "selected/RemoveErrorPopoverContentView.h"
#include "uikit/PopoverBounds.h"

#include <QFrame>
#include <QPolygon>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The arrow's height and half its base, and the room between its tip and
// the button.
constexpr int kErrorArrowHeight = 8;
constexpr int kErrorArrowHalfBase = 9;
constexpr int kErrorArrowGap = 2;

bool opensBelow(const QRect& anchor, int height, const QRect& bounds) {
  const int roomBelow = bounds.bottom() - anchor.bottom() - kErrorArrowGap;
  const int roomAbove = anchor.top() - bounds.top() - kErrorArrowGap;
  return roomBelow >= height || roomBelow >= roomAbove;
}

QPoint errorPopoverOrigin(const QRect& anchor, const QSize& size, const QRect& bounds, bool below) {
  const int centred = anchor.center().x() - size.width() / 2;
  const int x = std::clamp(centred, bounds.left(), std::max(bounds.left(), bounds.right() + 1 - size.width()));
  const int y = below ? anchor.bottom() + 1 + kErrorArrowGap : anchor.top() - kErrorArrowGap - size.height();
  return QPoint(x, y);
}

// The body and, on the edge towards the button, the arrow at `tipX`.
QRegion errorPopoverShape(const QSize& size, int tipX, bool below) {
  const int x = std::clamp(tipX, kErrorArrowHalfBase, std::max(kErrorArrowHalfBase, size.width() - kErrorArrowHalfBase));
  const QRect body = below ? QRect(0, kErrorArrowHeight, size.width(), size.height() - kErrorArrowHeight)
                           : QRect(0, 0, size.width(), size.height() - kErrorArrowHeight);
  const int base = below ? kErrorArrowHeight : size.height() - kErrorArrowHeight;
  const int tip = below ? 0 : size.height();
  const QPolygon arrow({QPoint(x - kErrorArrowHalfBase, base), QPoint(x, tip), QPoint(x + kErrorArrowHalfBase, base)});
  return QRegion(body).united(QRegion(arrow));
}

}  // namespace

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
  layout->setContentsMargins(0, kErrorArrowHeight, 0, 0);
  layout->addWidget(controller->view());
  popover->adjustSize();

  // Below the button, so that the rows above it stay readable; above it
  // when the window has no room below. Inside the window sideways.
  const QRect anchor(view->mapToGlobal(rect.topLeft()), rect.size());
  const QRect bounds = PopoverBounds::of(*view);
  const bool below = opensBelow(anchor, popover->height(), bounds);
  const QPoint origin = errorPopoverOrigin(anchor, popover->size(), bounds, below);
  if (!below) layout->setContentsMargins(0, 0, 0, kErrorArrowHeight);
  popover->move(origin);
  // The arrow points at the button's middle from the popover's near edge.
  popover->setMask(errorPopoverShape(popover->size(), anchor.center().x() - origin.x(), below));
  popover->show();
  return popover;
}
