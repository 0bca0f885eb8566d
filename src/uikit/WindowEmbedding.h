#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Shows a window inside another window's content, as a child widget drawn
// above everything there. This is how a sheet appears over its parent: an
// overlay inside the parent works the same on every display server, also
// those that do not let a program place its windows.
namespace WindowEmbedding {

// Makes `window` a child of `container`, raised above the container's other
// children and shown, keeping its own window flags to be given back later.
void embed(QWidget& container, QWidget& window);
// Takes an embedded window out of its container again: hidden, and a
// top-level window with the flags it had before. Nothing for a window that
// is not embedded.
void release(QWidget& window);
bool isEmbedded(const QWidget& window);

// The origin that centres a `size` in a `container` of the given size, in
// the container's coordinates (half pixels rounded down).
QPoint centredOrigin(const QSize& container, const QSize& size);

}  // namespace WindowEmbedding
