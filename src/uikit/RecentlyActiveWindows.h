#pragma once

class QWidget;

// The application's windows in the order they were last active. A window
// that opens while none is active (just after a dialog closed, before the
// window manager has made the window below it active again) finds here the
// window it belongs to. Main thread.
class RecentlyActiveWindows {
 public:
  // Starts following the active window; once is enough, later calls do
  // nothing. Needs the application object.
  static void startWatching();
  // The most recently active window that is still shown, other than
  // `except`, passing over pop-ups and tool tips; null when there is none.
  static QWidget* mostRecent(const QWidget* except = nullptr);
};
