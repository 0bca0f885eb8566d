#pragma once

#include "appstyle/BasicPathComponentCell.h"

#include <QImage>

// A component cell that draws the path arrow before its title instead of
// a separator after it: every element but the first of its path control
// gets the arrow, 5 to the left of its frame and centred in its height, and
// the title moves 5 right; the cell is 5 wider to make room.
class PathElementCell : public BasicPathComponentCell {
 public:
  // The arrow drawn between elements. The application may hand in the
  // image its diagram shares; until then it is the application's image
  // named "path_arrow". A null image is drawn as nothing.
  static QImage pathArrowImage();
  static void setPathArrowImage(const QImage& image);

  QSizeF cellSizeForBounds(const QRectF& bounds) const override;
  void drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget* view) const override;

 private:
  static void drawArrow(QPainter& painter, const QRectF& frame);
};
