#include "uikit/WindowCentering.h"

#include "uikit/WindowEmbedding.h"

#include <QWidget>

namespace WindowCentering {

void placeInTheCenterOfTheWindow(QWidget& window, const QWidget& other) {
  const QRect frame = other.frameGeometry();
  const QSize size = window.frameGeometry().size();
  window.move(frame.topLeft() + WindowEmbedding::centredOrigin(frame.size(), size));
}

void showWindowInTheCenter(QWidget& window, const QWidget& other) {
  window.show();
  placeInTheCenterOfTheWindow(window, other);
}

}  // namespace WindowCentering
