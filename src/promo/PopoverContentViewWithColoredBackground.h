#pragma once

#include "promo/PopoverBackgroundView.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

class WindowMoveObserver;

// A popover's content view that lays a coloured fill behind the whole
// popover, its arrow included: the first time it enters a window it puts a
// PopoverBackgroundView into that window below everything else, sized with
// it. The fill is made once per content view, however often it is shown.
class PopoverContentViewWithColoredBackground : public QWidget {
  Q_OBJECT

 public:
  explicit PopoverContentViewWithColoredBackground(QWidget* parent = nullptr);

  PopoverBackgroundView* backgroundView() const { return backgroundView_; }
  const std::optional<QColor>& backgroundColor() const { return backgroundColor_; }
  // Stored, and passed on to the background view once there is one.
  void setBackgroundColor(std::optional<QColor> color);

 protected:
  virtual void viewDidMoveToWindow();

 private:
  QPointer<PopoverBackgroundView> backgroundView_;
  std::optional<QColor> backgroundColor_;
  WindowMoveObserver* windowMoves_;
};
