/*
 * Keeps a list of top-level widgets ordered by focus, fed by Qt's focusWindowChanged signal and
 * searched from its end for the newest usable one. The entries are guarded pointers: a destroyed
 * window reads as null, is passed over by the search and is erased at the next focus change to a
 * known widget.
 */
#include "uikit/RecentlyActiveWindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// Most recent last; a window comes once.
std::vector<QPointer<QWidget>>& recentWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

QWidget* widgetOfWindow(const QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == window) return top;
  }
  return nullptr;
}

void remember(QWindow* window) {
  QWidget* widget = widgetOfWindow(window);
  if (!widget) return;
  auto& windows = recentWindows();
  // Dropping the old entry before appending moves the widget to the end: A, B, C becomes B, C, A
  // when A gets the focus again.
  std::erase_if(windows, [widget](const QPointer<QWidget>& kept) { return !kept || kept == widget; });
  windows.emplace_back(widget);
}

bool isTransient(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

}  // namespace

void RecentlyActiveWindows::startWatching() {
  static bool watching = false;
  if (watching || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  watching = true;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &remember);
  // The signal reports changes only, so a window that already has the focus is recorded here.
  remember(QGuiApplication::focusWindow());
}

QWidget* RecentlyActiveWindows::mostRecent(const QWidget* except) {
  const auto& windows = recentWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    QWidget* window = *it;
    if (window && window != except && window->isVisible() && !isTransient(*window)) return window;
  }
  return nullptr;
}
