/*
 * Tells child windows from a parent's ordinary child widgets by a dynamic property on the child.
 * Qt's own child list then serves as the registry, so a destroyed child needs no cleanup here.
 */
#include "uikit/ChildWindows.h"

#include "uikit/WindowEmbedding.h"

#include <QWidget>

namespace ChildWindows {
namespace {

const char* const kChildWindowMark = "zvChildWindow";

bool isChildWindow(const QObject& object) {
  return object.property(kChildWindowMark).toBool();
}

}  // namespace

void addChildWindow(QWidget& parent, QWidget& child) {
  WindowEmbedding::embed(parent, child);
  child.setProperty(kChildWindowMark, true);
}

void removeChildWindow(QWidget& parent, QWidget& child) {
  if (child.parentWidget() != &parent || !isChildWindow(child)) return;
  // Setting an invalid QVariant removes the dynamic property, so childWindows() no longer lists
  // the widget.
  child.setProperty(kChildWindowMark, QVariant());
  WindowEmbedding::release(child);
}

// Qt keeps a widget's children in stacking order, the lowest first.
QList<QWidget*> childWindows(const QWidget& parent) {
  QList<QWidget*> windows;
  for (QObject* object : parent.children()) {
    if (object->isWidgetType() && isChildWindow(*object)) windows.append(static_cast<QWidget*>(object));
  }
  return windows;
}

}  // namespace ChildWindows
