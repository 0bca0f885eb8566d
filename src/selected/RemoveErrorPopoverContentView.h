#pragma once

#include <QPointer>
#include <QWidget>

#include "selected/RemoveErrorControllerBgView.h"

// The failure popover's content. Once it sits in a popover it lays the
// popover's background under the popover's other children, once per
// content view.
class RemoveErrorPopoverContentView : public QWidget {
  Q_OBJECT

 public:
  explicit RemoveErrorPopoverContentView(QWidget* parent = nullptr);

  RemoveErrorControllerBgView* backgroundView() const { return backgroundView_; }
  void setBackgroundView(RemoveErrorControllerBgView* view) { backgroundView_ = view; }

  // Adds the background to the frame the view now sits in (its parent),
  // unless the view has added one already or has no parent.
  void viewDidMoveToWindow();

 protected:
  bool event(QEvent* event) override;

 private:
  QPointer<RemoveErrorControllerBgView> backgroundView_;
};
