#pragma once

#include <memory>

class QWidget;
class RateDialogView;

// Owns the rate window. The window is built on the first request for it;
// the application makes the shared controller at launch and shows nothing.
class RateWindowController {
 public:
  static constexpr int kWindowWidth = 420;
  static constexpr int kWindowHeight = 200;

  // The one controller, made on first use (main thread). It lives for the
  // whole process.
  static RateWindowController& sharedInstance();

  RateWindowController();
  ~RateWindowController();
  RateWindowController(const RateWindowController&) = delete;
  RateWindowController& operator=(const RateWindowController&) = delete;

  bool isWindowLoaded() const { return window_ != nullptr; }
  // The window, built now when not built yet.
  QWidget* window();
  RateDialogView* rateDialogView();
  // Shows the window in front.
  void showWindow();

 private:
  void loadWindow();

  std::unique_ptr<QWidget> window_;
  RateDialogView* view_ = nullptr;
};
