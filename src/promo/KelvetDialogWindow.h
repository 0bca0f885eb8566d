#pragma once

#include "appstyle/PopupContentWindow.h"

class ConfinedTextBrowser;

// The catalogue's window, in the application's popup look: the page view
// under the header. Closing it (its close button or Escape) tells its owner
// through the close handler.
class KelvetDialogWindow : public PopupContentWindow {
 public:
  explicit KelvetDialogWindow(QWidget* parent = nullptr);

  ConfinedTextBrowser* browser() const { return browser_; }

 private:
  ConfinedTextBrowser* browser_ = nullptr;
};
