#pragma once

#include <QObject>
#include <memory>

class ZVSupportDialogWC;

// Keeps the one support dialog of the process and brings it up: the same
// window, configuration and typed text for as long as the process runs.
class SupportDialogWindowPresenter : public QObject {
  Q_OBJECT

 public:
  // Made on first use, from the main thread; making it shows the dialog.
  static SupportDialogWindowPresenter& shared();
  ~SupportDialogWindowPresenter() override;

  ZVSupportDialogWC* vc() const { return vc_.get(); }
  // Shows the dialog, or brings it to the front when it is on screen.
  void showWindow();

 private:
  SupportDialogWindowPresenter();
  std::unique_ptr<ZVSupportDialogWC> vc_;
};
