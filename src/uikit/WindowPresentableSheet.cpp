/*
 * Runs a window as a sheet through the shared sheet code, holding it weakly.
 */
#include "uikit/WindowPresentableSheet.h"

#include "uikit/AttachedSheets.h"
#include "uikit/TabsSheets.h"

void WindowPresentableSheet::presentSheet(QWidget& parent, std::function<void(NSModalResponse)> handler) {
  // The window may have been destroyed; the handler still gets an answer.
  if (!window_) {
    if (handler) handler(ModalResponse::cancel);
    return;
  }
  Tabs::baseBeginCustomSheetModalFor(*window_, parent, std::move(handler));
}

void WindowPresentableSheet::cancelSheet() {
  if (!window_) return;
  // Without a sheet parent there is nothing to end.
  if (QWidget* parent = AttachedSheets::sheetParent(*window_)) {
    AttachedSheets::endSheet(*parent, *window_, ModalResponse::cancel);
  }
}
