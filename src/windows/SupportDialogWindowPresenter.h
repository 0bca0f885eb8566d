#pragma once

#include <QObject>
#include <QPointer>

class ZVSupportDialogWC;

// Keeps the one support dialog of the process and brings it up.
class SupportDialogWindowPresenter : public QObject {
  Q_OBJECT

 public:
  // Made on first use, from the main thread; making it shows the dialog.
  static SupportDialogWindowPresenter& shared();

  ZVSupportDialogWC* vc() const { return vc_; }
  // Shows the dialog, or brings it to the front when it is on screen.
  void showWindow();

 private:
  SupportDialogWindowPresenter();
  QPointer<ZVSupportDialogWC> vc_;
};
