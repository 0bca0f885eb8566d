/*
 * Reads full-screen state from the top-level window that holds the given widget.
 */
#include "uikit/Tabs.h"

#include <QWidget>

namespace Tabs {

bool hasFullScreenMask(const QWidget& window) {
  return window.window()->isFullScreen();
}

}  // namespace Tabs
