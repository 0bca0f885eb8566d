#pragma once

#include "uikit/QueuedSheet.h"

#include <QPointer>
#include <functional>
#include <memory>

class CustomSheetController;

// A window queued to be shown as a custom sheet (CustomSheetController)
// over its parent. It ends when the window is asked to close
// (Tabs::zv_endSheet), or is closed, hidden or destroyed by other means;
// the completion then runs once, without a result. The caller keeps
// owning the window.
class CustomPresentableWindowSheet : public QueuedSheet {
 public:
  static std::shared_ptr<CustomPresentableWindowSheet> make(QWidget& window, std::function<void()> completion);

  const std::function<void()>& completion() const { return completion_; }
  void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }
  QWidget* window() const { return window_; }

  void present(QWidget& parent) override;
  void parentWindowDidGoAway() override;

 protected:
  CustomPresentableWindowSheet(QWidget& window, std::function<void()> completion);
  void closeRequestedWhileShown() override;
  void withdraw() override { finishSheet(); }

 private:
  void finishSheet();

  std::function<void()> completion_;
  QPointer<QWidget> window_;
  std::shared_ptr<CustomSheetController> controller_;
};
