#pragma once

#include <QImage>

class QWidget;

// What lies behind a view inside its own window: the window and every widget
// stacked below the view, drawn into an image of the view's size. Widgets
// stacked above the view and the view's own children are left out.
namespace BackdropGrabber {

QImage grab(const QWidget& view);

}  // namespace BackdropGrabber
