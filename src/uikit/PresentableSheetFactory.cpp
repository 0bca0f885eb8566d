/*
 * Picks the concrete wrapper for each kind of queued sheet, so callers hold a PresentableSheet and
 * need not know its class.
 */
#include "uikit/PresentableSheetFactory.h"

#include "uikit/CustomPresentableSheet.h"
#include "uikit/CustomPresentableWindowSheet.h"

std::shared_ptr<PresentableSheet> PresentableSheetFactory::makeSheet(
    std::shared_ptr<SimplePresentableSheet> presenting, std::function<void(NSModalResponse)> completionHandler) {
  return CustomPresentableSheet::make(std::move(presenting), std::move(completionHandler));
}

std::shared_ptr<PresentableSheet> PresentableSheetFactory::makeWindowSheet(QWidget& window,
                                                                           std::function<void()> completion) {
  // The window comes by reference, so no ownership of it passes through here.
  return CustomPresentableWindowSheet::make(window, std::move(completion));
}
