/*
 * Takes a queued window through a CustomSheetController and reports its end. present() creates the
 * controller and begins the sheet; a close request or the loss of the parent then ends it there,
 * and the controller's completion leads back to finishSheet(). Where no controller exists yet,
 * finishSheet() is called directly.
 */
#include "uikit/CustomPresentableWindowSheet.h"

#include "uikit/CustomSheetController.h"

CustomPresentableWindowSheet::CustomPresentableWindowSheet(QWidget& window, std::function<void()> completion)
    : QueuedSheet(&window), completion_(std::move(completion)), window_(&window) {}

std::shared_ptr<CustomPresentableWindowSheet> CustomPresentableWindowSheet::make(QWidget& window,
                                                                                 std::function<void()> completion) {
  std::shared_ptr<CustomPresentableWindowSheet> sheet(new CustomPresentableWindowSheet(window, std::move(completion)));
  sheet->watchWindow();
  return sheet;
}

void CustomPresentableWindowSheet::present(QWidget& parent) {
  if (isFinished() || isPresented()) return;
  setPresented();
  setParentWindow(&parent);
  // The caller owns the window and may have destroyed it while the sheet was waiting.
  if (!window_) {
    finishSheet();
    return;
  }
  // The sheet owns the controller, which holds this completion; a strong reference here would
  // close a cycle.
  const std::weak_ptr<QueuedSheet> weak = weak_from_this();
  controller_ = CustomSheetController::make(parent, [weak] {
    if (const auto sheet = std::static_pointer_cast<CustomPresentableWindowSheet>(weak.lock())) sheet->finishSheet();
  });
  controller_->beginSheet(*window_);
}

void CustomPresentableWindowSheet::closeRequestedWhileShown() {
  if (controller_) controller_->endSheet();
}

void CustomPresentableWindowSheet::parentWindowDidGoAway() {
  if (!controller_) {
    finishSheet();
    return;
  }
  controller_->rootWindowIsGoingAway();
  controller_->endSheet();
}

void CustomPresentableWindowSheet::finishSheet() {
  finish([this] {
    // Moved out and cleared before the call, so the completion cannot be run a second time.
    const std::function<void()> completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion();
  });
}
