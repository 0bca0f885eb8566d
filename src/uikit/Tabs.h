#pragma once

class QWidget;

// Window tabbing and full-screen state.
namespace Tabs {

// Whether windows are gathered into tabs by themselves: never.
inline bool allowsAutomaticWindowTabbing() {
  return false;
}

// Whether `window` is in full screen.
bool hasFullScreenMask(const QWidget& window);

// Drops the title bar of windows on one old system release only; no system
// this program runs on is that release, so it does nothing.
inline void disableTitledFor10_14(QWidget&) {}

}  // namespace Tabs
