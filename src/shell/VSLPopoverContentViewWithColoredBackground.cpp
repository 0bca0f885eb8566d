/*
 * Puts a styled background behind a popover's content once that content sits inside a window
 * widget, and keeps it as large as that window. A window-move callback installs it, and an event
 * filter on the frame then handles resizing. An existing backgroundView_ is what prevents a second
 * installation.
 */
#include "shell/VSLPopoverContentViewWithColoredBackground.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/PopupWindowMainView.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/ViewWindow.h"
#include "uikit/WindowMoveObserver.h"

#include <QEvent>

VSLPopoverContentViewWithColoredBackground::VSLPopoverContentViewWithColoredBackground(QWidget* parent)
    : PopoverWithMessageView(parent), windowMoves_(new WindowMoveObserver(*this, [this] { viewDidMoveToWindow(); })) {}

void VSLPopoverContentViewWithColoredBackground::viewDidMoveToWindow() {
  // The popover's window is the frame that holds this content view.
  QWidget* frame = ViewWindow::window(*this);
  // When the view is itself the window, there is no surrounding frame to put a background in.
  if (!frame || frame == this || backgroundView_) return;
  auto* background = new PopupWindowMainView(frame);
  background->setGeometry(frame->rect());
  background->setDrawSolidBase(true);
  background->setDrawHeader(false);
  background->setSolidBorder(std::nullopt);
  background->setCornerRadius(VSLUIConstants::largeCornerRadius);
  background->setGradientBorderConfig(PopupWindowMainView::PopupGradientBorderConfig{
      nsColor(FigmaColor::vsl_stroke_gradientcomponent0), nsColor(FigmaColor::vsl_stroke_gradientcomponent1), 1.0});
  // A new child is stacked above its siblings and would cover the content; added to a visible
  // parent, it also stays hidden until shown.
  background->lower();
  background->show();
  frame->installEventFilter(this);
  frameView_ = frame;
  backgroundView_ = background;
}

bool VSLPopoverContentViewWithColoredBackground::eventFilter(QObject* watched, QEvent* event) {
  // The background follows the frame's size.
  if (watched == frameView_ && event->type() == QEvent::Resize && backgroundView_) {
    backgroundView_->setGeometry(frameView_->rect());
  }
  return PopoverWithMessageView::eventFilter(watched, event);
}
