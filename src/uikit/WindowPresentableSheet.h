#pragma once

#include "uikit/SimplePresentableSheet.h"

#include <QPointer>
#include <QWidget>

// A window shown as a plain sheet: attached to the parent, ended with the
// code given to Tabs::zv_endSheet.
class WindowPresentableSheet : public SimplePresentableSheet {
 public:
  explicit WindowPresentableSheet(QWidget& window) : window_(&window) {}

  void presentSheet(QWidget& parent, std::function<void(NSModalResponse)> handler) override;
  void cancelSheet() override;
  QWidget* sheetWindow() const override { return window_; }

 private:
  QPointer<QWidget> window_;
};
