#pragma once

#include <QPainterPath>
#include <QWidget>

class QPainter;

// A frameless top-level window that draws a shape of its own (rounded
// corners, an arrow). Where a compositing manager runs, the pixels outside
// the shape are see-through. Where none runs they would show black, so the
// window is opaque and cut to its shape by a mask instead; it then paints
// its colours without their transparency. The choice is made once, when the
// window is made.
class ShapedWindow : public QWidget {
 public:
  explicit ShapedWindow(Qt::WindowFlags flags);

  bool isTranslucent() const { return translucent_; }
  // `color` as this window can show it: opaque when it is masked.
  QColor shownColor(QColor color) const;
  // Under a mask, fills the whole window with `color` (made opaque), so
  // that the antialiased edge of the shape blends with it rather than with
  // whatever the window held; see-through windows need no backdrop.
  void paintBackdrop(QPainter& painter, const QColor& color) const;

 protected:
  // The outline for the window's current size, in its own coordinates,
  // including any border drawn along it.
  virtual QPainterPath windowShape() const = 0;
  // Cuts the window to windowShape() again; resizes do so by themselves.
  void updateShape();
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool translucent_;
};
