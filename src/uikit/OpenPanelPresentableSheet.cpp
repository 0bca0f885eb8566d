/*
 * Shows a file dialog as a sheet and cancels it by rejecting it.
 */
#include "uikit/OpenPanelPresentableSheet.h"

#include "uikit/ZVCocoaPackageSheets.h"

void OpenPanelPresentableSheet::presentSheet(QWidget& parent, std::function<void(NSModalResponse)> handler) {
  // A dialog already destroyed answers cancel at once, before this call returns.
  if (!panel_) {
    if (handler) handler(ModalResponse::cancel);
    return;
  }
  ZVCocoaPackage::baseBeginCustomSheetModalFor(*panel_, parent, std::move(handler));
}

void OpenPanelPresentableSheet::cancelSheet() {
  if (panel_) panel_->reject();
}
