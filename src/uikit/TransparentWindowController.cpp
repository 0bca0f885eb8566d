/*
 * Creates the window and its content view together and joins them through IsMouseOver's container
 * call. Both are held by QPointer, so the accessors return null after either is destroyed
 * elsewhere.
 */
#include "uikit/TransparentWindowController.h"

#include "uikit/IsMouseOver.h"
#include "uikit/TransparentWindowContentView.h"
#include "uikit/TransparentWindowKeyMainAcceptable.h"

TransparentWindowController::TransparentWindowController()
    : window_(new TransparentWindowKeyMainAcceptable(QRect(0, 0, 480, 270))),
      contentView_(new TransparentWindowContentView) {
  IsMouseOver::addToContainer(*contentView_, *window_);
}

TransparentWindowController::~TransparentWindowController() {
  // The window has no parent to free it; deleting a null pointer is harmless if it is already
  // gone.
  delete window_.data();
}

TransparentWindowKeyMainAcceptable* TransparentWindowController::window() const {
  return window_;
}

TransparentWindowContentView* TransparentWindowController::contentView() const {
  return contentView_;
}
