#include "uikit/CustomPresentableSheet.h"

#include "uikit/ChildWindows.h"
#include "uikit/CustomSheetController.h"
#include "uikit/SimplePresentableSheet.h"
#include "uikit/TransparentWindowController.h"
#include "uikit/TransparentWindowKeyMainAcceptable.h"

#include <QTimer>

namespace {

std::chrono::milliseconds& tearDownDelayValue() {
  static std::chrono::milliseconds delay(100);
  return delay;
}

}  // namespace

CustomPresentableSheet::CustomPresentableSheet(std::shared_ptr<SimplePresentableSheet> presentationSheet,
                                               Handler completionHandler)
    : QueuedSheet(presentationSheet ? presentationSheet->sheetWindow() : nullptr),
      tmpWindow_(std::make_unique<TransparentWindowController>()),
      completionHandler_(std::move(completionHandler)),
      presentationSheet_(std::move(presentationSheet)) {}

CustomPresentableSheet::~CustomPresentableSheet() = default;

std::shared_ptr<CustomPresentableSheet> CustomPresentableSheet::make(
    std::shared_ptr<SimplePresentableSheet> presentationSheet, Handler completionHandler) {
  std::shared_ptr<CustomPresentableSheet> sheet(
      new CustomPresentableSheet(std::move(presentationSheet), std::move(completionHandler)));
  sheet->watchWindow();
  return sheet;
}

std::chrono::milliseconds CustomPresentableSheet::tearDownDelay() {
  return tearDownDelayValue();
}

void CustomPresentableSheet::setTearDownDelay(std::chrono::milliseconds delay) {
  tearDownDelayValue() = delay;
}

void CustomPresentableSheet::present(QWidget& parent) {
  if (isFinished() || isPresented()) return;
  setPresented();
  setParentWindow(&parent);
  QWidget* host = tmpWindow_->window();
  if (!host) qFatal("the transparent host window is missing");
  if (!presentationSheet_ || !presentationSheet_->sheetWindow()) {
    finishSheet(ModalResponse::cancel);
    return;
  }
  host->resize(parent.size());
  const std::weak_ptr<QueuedSheet> weak = weak_from_this();
  controller_ = CustomSheetController::make(parent, [weak] {
    if (const auto sheet = std::static_pointer_cast<CustomPresentableSheet>(weak.lock())) sheet->hostTornDown();
  });
  controller_->beginSheet(*host);
  presentationSheet_->presentSheet(*host, [weak](NSModalResponse response) {
    if (const auto sheet = std::static_pointer_cast<CustomPresentableSheet>(weak.lock())) sheet->sheetEnded(response);
  });
}

void CustomPresentableSheet::parentWindowDidGoAway() {
  if (!controller_) {
    finishSheet(ModalResponse::cancel);
    return;
  }
  controller_->rootWindowIsGoingAway();
  if (!responded_) presentationSheet_->cancelSheet();
  controller_->endSheet();
  // No waiting for the delayed tear-down: the handlers of the parent's
  // sheets run in queue order.
  finishSheet(response_);
}

// The host leaves the parent at once; the overlay goes, and the handler
// hears of the end, a moment later.
void CustomPresentableSheet::sheetEnded(NSModalResponse response) {
  if (responded_) return;
  responded_ = true;
  response_ = response;
  QWidget* parent = parentWindow();
  QWidget* host = tmpWindow_->window();
  if (parent && host) ChildWindows::removeChildWindow(*parent, *host);
  // The queue keeps the sheet until it has finished; a sheet finished
  // meanwhile (its parent went away) has nothing left to do.
  const std::weak_ptr<QueuedSheet> weak = weak_from_this();
  QTimer::singleShot(tearDownDelay(), [weak, response] {
    const auto sheet = std::static_pointer_cast<CustomPresentableSheet>(weak.lock());
    if (!sheet) return;
    if (sheet->controller_) sheet->controller_->endSheet();
    sheet->finishSheet(response);
  });
}

// The host went by other means before its sheet ended: the sheet ends with
// a cancel.
void CustomPresentableSheet::hostTornDown() {
  if (!responded_) presentationSheet_->cancelSheet();
}

void CustomPresentableSheet::finishSheet(NSModalResponse response) {
  finish([this, response] {
    const Handler handler = std::move(completionHandler_);
    completionHandler_ = nullptr;
    if (handler) handler(response);
  });
}
