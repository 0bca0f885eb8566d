#pragma once

class QAbstractScrollArea;
class QWidget;

// The window a view lives in and the scroll view that encloses it.
namespace ViewWindow {

// The top-level widget of `view` once it has a window on screen (it has been
// shown at least once); null before that.
QWidget* window(const QWidget& view);

// Whether `view`'s window exists and is the active (key) window.
bool isInKeyWindow(const QWidget& view);

// The nearest scroll area above `view` whose viewport holds it; null when
// none does.
QAbstractScrollArea* enclosingScrollView(const QWidget& view);

}  // namespace ViewWindow
