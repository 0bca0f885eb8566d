#pragma once

#include <QWidget>

// A thin invisible strip along an edge or corner of a frameless window that
// hands the window to the window system to be resized from there.
class WindowResizeGrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int thickness = 5;

  WindowResizeGrip(Qt::Edges edges, QWidget& window);

  Qt::Edges edges() const { return edges_; }
  // Puts the strip along its edges of the window.
  void place();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Qt::Edges edges_;
};
