#include "promo/PopoverContentViewWithColoredBackground.h"

#include "promo/PopoverBackgroundView.h"
#include "uikit/AutoresizingMask.h"
#include "uikit/ViewWindow.h"
#include "uikit/WindowMoveObserver.h"

PopoverContentViewWithColoredBackground::PopoverContentViewWithColoredBackground(QWidget* parent)
    : QWidget(parent), windowMoves_(new WindowMoveObserver(*this, [this] { viewDidMoveToWindow(); })) {}

void PopoverContentViewWithColoredBackground::setBackgroundColor(std::optional<QColor> color) {
  backgroundColor_ = std::move(color);
  if (!backgroundView_) return;
  backgroundView_->setBackgroundColor(backgroundColor_);
  backgroundView_->update();
}

void PopoverContentViewWithColoredBackground::viewDidMoveToWindow() {
  // The popover's window is the frame that holds both this view and the
  // arrow; a view shown on its own has no frame around it.
  QWidget* frame = windowMoves_->window();
  if (!frame || frame == this || backgroundView_) return;
  auto* background = new PopoverBackgroundView(frame);
  background->setGeometry(frame->rect());
  AutoresizingMask::setMask(*background, AutoresizingMask::widthSizable | AutoresizingMask::heightSizable);
  background->lower();
  background->show();
  backgroundView_ = background;
  background->setBackgroundColor(backgroundColor_);
  background->update();
}
