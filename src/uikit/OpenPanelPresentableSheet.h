#pragma once

#include "uikit/SimplePresentableSheet.h"

#include <QFileDialog>
#include <QPointer>

// A file dialog shown as a sheet: a window-modal dialog over the parent's
// window. Accepting it answers OK, anything else cancel.
class OpenPanelPresentableSheet : public SimplePresentableSheet {
 public:
  explicit OpenPanelPresentableSheet(QFileDialog& panel) : panel_(&panel) {}

  void presentSheet(QWidget& parent, std::function<void(NSModalResponse)> handler) override;
  void cancelSheet() override;
  QWidget* sheetWindow() const override { return panel_; }

 private:
  QPointer<QFileDialog> panel_;
};
