#pragma once

#include "appstyle/BasicPathComponentCell.h"

#include <QStringList>
#include <memory>
#include <vector>

// Makes a new component cell of one class.
using PathComponentCellClass = std::unique_ptr<BasicPathComponentCell> (*)();

template <class Cell>
std::unique_ptr<BasicPathComponentCell> makePathComponentCell() {
  return std::make_unique<Cell>();
}

// The cell of a path control: the components of a path, one component cell
// each, laid out from the left in a row. Which class of component cell it
// makes is its own choice (pathComponentCellClass), so subclasses differ in
// spacing, separators or smoothing without drawing anything themselves.
class BasicPathCell {
 public:
  using Cells = std::vector<std::unique_ptr<BasicPathComponentCell>>;

  virtual ~BasicPathCell() = default;

  virtual PathComponentCellClass pathComponentCellClass() const;

  const Cells& pathComponentCells() const { return cells_; }
  // Holds `cells` in place of the current ones, in the cell's font.
  void setPathComponentCells(Cells cells);
  // One new cell of pathComponentCellClass() per title, in order.
  void setComponentTitles(const QStringList& titles);
  QStringList componentTitles() const;
  void removePathComponentCell(int index);

  const QFont& font() const { return font_; }
  // Also the font of every component cell.
  void setFont(const QFont& font);

  // Where `cell` is drawn in `frame`; an empty rectangle for a cell this
  // path cell does not hold. Each cell is as wide as its size asks while
  // they all fit. Where they do not, the last component (the one the path
  // leads to) keeps its width, or the whole frame when it is wider; the
  // others give up room from the first on, each down to a title of "…",
  // and then, from the first on, as many as must have no width at all.
  QRectF rectOfPathComponentCell(const BasicPathComponentCell* cell, const QRectF& frame) const;

  void drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget* view) const;
  // Every component cell that has room, each in its own rectangle.
  virtual void drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const;

 private:
  std::vector<qreal> componentWidths(const QRectF& frame) const;
  std::vector<QRectF> componentFrames(const QRectF& frame) const;

  Cells cells_;
  QFont font_;
};
