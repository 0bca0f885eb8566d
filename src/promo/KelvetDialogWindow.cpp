#include "promo/KelvetDialogWindow.h"

#include "promo/ConfinedTextBrowser.h"

namespace {
// The size the catalogue feed gives when it gives none.
constexpr QSize kKelvetWindowSize(812, 471);
}  // namespace

KelvetDialogWindow::KelvetDialogWindow(QWidget* parent) : PopupContentWindow(kKelvetWindowSize, parent) {
  browser_ = new ConfinedTextBrowser;
  styleTextView(*browser_);
  setBody(browser_);
}
