#pragma once

#include "uikit/ModalResponse.h"
#include "uikit/QueuedSheet.h"

#include <chrono>
#include <functional>
#include <memory>

class CustomSheetController;
class SimplePresentableSheet;
class TransparentWindowController;

// A window or dialog queued to be shown as a plain sheet of a transparent
// host window, which itself is shown as a custom sheet sized like the
// parent. When the plain sheet ends with a response, the host leaves the
// parent at once and is torn down a moment later (tearDownDelay()); the
// handler then receives the response. A waiting sheet whose window goes
// away, or whose parent goes away, ends with a cancel.
class CustomPresentableSheet : public QueuedSheet {
 public:
  using Handler = std::function<void(NSModalResponse)>;

  static std::shared_ptr<CustomPresentableSheet> make(std::shared_ptr<SimplePresentableSheet> presentationSheet,
                                                      Handler completionHandler);
  ~CustomPresentableSheet() override;

  // How long the host stays after its sheet ended: 0.1 seconds unless a
  // test sets another.
  static std::chrono::milliseconds tearDownDelay();
  static void setTearDownDelay(std::chrono::milliseconds delay);

  TransparentWindowController& tmpWindow() const { return *tmpWindow_; }
  const Handler& completionHandler() const { return completionHandler_; }
  void setCompletionHandler(Handler handler) { completionHandler_ = std::move(handler); }
  const std::shared_ptr<SimplePresentableSheet>& presentationSheet() const { return presentationSheet_; }

  void present(QWidget& parent) override;
  void parentWindowDidGoAway() override;

 protected:
  CustomPresentableSheet(std::shared_ptr<SimplePresentableSheet> presentationSheet, Handler completionHandler);
  void withdraw() override { finishSheet(ModalResponse::cancel); }

 private:
  void sheetEnded(NSModalResponse response);
  void hostTornDown();
  void finishSheet(NSModalResponse response);

  std::unique_ptr<TransparentWindowController> tmpWindow_;
  Handler completionHandler_;
  std::shared_ptr<SimplePresentableSheet> presentationSheet_;
  std::shared_ptr<CustomSheetController> controller_;
  bool responded_ = false;
  NSModalResponse response_ = ModalResponse::cancel;
};
