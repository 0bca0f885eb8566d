/*
 * Swaps a window between top-level and child, with a dynamic property as both the saved flags and
 * the embedded mark.
 */
#include "uikit/WindowEmbedding.h"

#include <QWidget>
#include <cmath>

namespace WindowEmbedding {
namespace {

const char* const kOwnFlags = "zvEmbeddedWindowFlags";

}  // namespace

void embed(QWidget& container, QWidget& window) {
  // A second embed must not save again: the flags are a child's by then.
  if (!isEmbedded(window)) window.setProperty(kOwnFlags, static_cast<int>(window.windowFlags()));
  window.setParent(&container, Qt::Widget);
  window.raise();
  window.show();
}

void release(QWidget& window) {
  if (!isEmbedded(window)) return;
  const auto flags = Qt::WindowFlags::fromInt(window.property(kOwnFlags).toInt());
  // An invalid value removes the property, so isEmbedded turns false.
  window.setProperty(kOwnFlags, QVariant());
  window.hide();
  window.setParent(nullptr, flags);
}

bool isEmbedded(const QWidget& window) {
  return window.property(kOwnFlags).isValid();
}

QPoint centredOrigin(const QSize& container, const QSize& size) {
  // Floor matters below zero: (300 - 401) * 0.5 is -50.5 and gives -51.
  return QPoint(static_cast<int>(std::floor((container.width() - size.width()) * 0.5)),
                static_cast<int>(std::floor((container.height() - size.height()) * 0.5)));
}

}  // namespace WindowEmbedding
