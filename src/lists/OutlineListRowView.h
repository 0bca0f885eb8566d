#pragma once

#include <QRect>

class QPainter;

// How the lists draw a row behind its cells: a faint band on every other
// row, the selection and a separator line at the bottom. A painter, not a
// widget: the list's drawRow sets it up for each row and draws it first.
class OutlineListRowView {
 public:
  enum class Mode {
    common,
    disabled,
    focused
  };

  static constexpr qreal kDisabledAlpha = 0.44;

  bool shouldDrawBackground() const { return shouldDrawBackground_; }
  void setShouldDrawBackground(bool draw) { shouldDrawBackground_ = draw; }
  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  // The opacity of the whole row, its cells included.
  qreal alpha() const { return mode_ == Mode::disabled ? kDisabledAlpha : 1.0; }

  // Draws the row in `bounds`; an emphasized selection is that of the list
  // holding the keyboard focus.
  void draw(QPainter& painter, const QRect& bounds, bool selected, bool emphasized) const;

 private:
  void drawBackground(QPainter& painter, const QRectF& bounds) const;
  void drawSelection(QPainter& painter, const QRectF& bounds, bool emphasized) const;

  bool shouldDrawBackground_ = false;
  Mode mode_ = Mode::common;
};
