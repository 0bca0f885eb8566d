#pragma once

#include "windows/ExtraToolsPanelViewController.h"

#include <QObject>
#include <QWidget>
#include <functional>

// Puts the extra-tools strip into a window and decides what its buttons do.
// The strip's closures hold the presenter weakly: once the presenter is
// gone a press does nothing.
class ExtraToolsPanelPresenter : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<void()>;

  // `showHelpDesk` opens the help desk (nothing without one); `contactUs`
  // opens the support dialog, the shared support presenter's when empty.
  explicit ExtraToolsPanelPresenter(Action showHelpDesk = {}, Action contactUs = {}, QObject* parent = nullptr);
  ~ExtraToolsPanelPresenter() override;

  // Makes the strip a child of `container`, filling it at any size.
  void addTo(QWidget& container);
  QWidget* view() const { return vc_->view(); }
  ExtraToolsPanelViewController& vc() const { return *vc_; }

 private:
  void configurePanel();

  ExtraToolsPanelViewController* vc_;
  Action showHelpDesk_;
  Action contactUs_;
};
