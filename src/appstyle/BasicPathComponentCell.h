#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

// One component of a path cell: a title drawn in its frame and, unless it
// is the last component of the path control it is drawn in, a "›"
// separator at its trailing end. The cell keeps no link to its path cell;
// the view it is drawn in tells where it stands. Subclasses change the
// geometry or the drawing.
//
// Frames are in the view's y-down coordinates. The design's path controls
// are flipped views, so its "y + 2" moves down there as it does here.
class BasicPathComponentCell {
 public:
  virtual ~BasicPathComponentCell() = default;

  // What stands between two components, spaces included.
  static const QString& separator();

  const QString& title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  const QFont& font() const { return font_; }
  void setFont(const QFont& font) { font_ = font; }

  // Where the title goes: the bounds without the separator's room.
  virtual QRectF titleRectForBounds(const QRectF& bounds) const;
  // The title's width plus the separator's room, one line of the font high.
  virtual QSizeF cellSizeForBounds(const QRectF& bounds) const;
  // The interior, then the separator unless the cell is last in `view`.
  virtual void drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget* view) const;
  // The title, cut short with "…" when it does not fit its rectangle.
  virtual void drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const;

  // Whether `view` is a path control whose path cell holds this cell first
  // (respectively last); false for any other view.
  bool isFirstinView(const QWidget* view) const;
  bool isLastinView(const QWidget* view) const;

 private:
  qreal separatorWidth() const;
  void drawText(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment alignment) const;

  QString title_;
  QFont font_;
};
