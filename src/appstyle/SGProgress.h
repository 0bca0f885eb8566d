#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

// Draws a horizontal bar for a percentage from six image pieces (two ends,
// their filled forms, the empty and the filled middle), 12 units high, into
// whatever painter it is given.
class SGProgress {
 public:
  SGProgress();
  // A copy starts at 0 with its images loaded afresh.
  SGProgress(const SGProgress& other);
  SGProgress& operator=(const SGProgress&) = delete;

  void initImages();
  void setdValue(double percentage) { mdVal = percentage; }
  double getdValue() const { return mdVal; }
  void DrawAtRect(QPainter& painter, const QRectF& rect) const;

 private:
  double mdVal = 0;
  QIcon istart, iend, istartfill, irowfill, irownofill, iendfill;
};
