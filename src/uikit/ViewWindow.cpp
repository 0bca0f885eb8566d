/*
 * Answers where a view sits from the live widget tree each time, keeping no state of its own.
 */
#include "uikit/ViewWindow.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace ViewWindow {

QWidget* window(const QWidget& view) {
  QWidget* top = view.window();
  return top && top->windowHandle() ? top : nullptr;
}

bool isInKeyWindow(const QWidget& view) {
  const QWidget* top = window(view);
  return top && top->isActiveWindow();
}

QAbstractScrollArea* enclosingScrollView(const QWidget& view) {
  const QWidget* child = &view;
  for (QWidget* ancestor = view.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(ancestor)) {
      // Being inside the area is not enough: a scroll bar's widgets reach it through another child
      // than the viewport.
      if (child == scrollArea->viewport()) return scrollArea;
    }
    child = ancestor;
  }
  return nullptr;
}

}  // namespace ViewWindow
