#pragma once

#include <QList>

class QWidget;

// Windows shown over a parent window and kept with it: custom sheets and
// their host windows. A child window lives inside the parent (see
// WindowEmbedding) and stays above the parent's own content.
namespace ChildWindows {

// Shows `child` over `parent`, above the parent's other child windows.
void addChildWindow(QWidget& parent, QWidget& child);
// Takes `child` away from `parent`: hidden and a top-level window again.
// Nothing when it is not a child window of `parent`.
void removeChildWindow(QWidget& parent, QWidget& child);
// The child windows of `parent`, the lowest first.
QList<QWidget*> childWindows(const QWidget& parent);

}  // namespace ChildWindows
