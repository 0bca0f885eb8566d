#pragma once

#include "appstyle/PopoverWithMessageView.h"

#include <QPointer>

#include "appstyle/PopupWindowMainView.h"
class WindowMoveObserver;

// A popover's content view that lays the popup look behind the whole
// popover once it is in a window: a solid dark base with a large corner
// radius and the design's gradient border. The background is installed once,
// however often the popover is shown.
class VSLPopoverContentViewWithColoredBackground : public PopoverWithMessageView {
  Q_OBJECT

 public:
  explicit VSLPopoverContentViewWithColoredBackground(QWidget* parent = nullptr);

  PopupWindowMainView* backgroundView() const { return backgroundView_; }

 protected:
  virtual void viewDidMoveToWindow();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<PopupWindowMainView> backgroundView_;
  QPointer<QWidget> frameView_;
  WindowMoveObserver* windowMoves_;
};
