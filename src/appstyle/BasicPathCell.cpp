#include "appstyle/BasicPathCell.h"

#include <algorithm>

PathComponentCellClass BasicPathCell::pathComponentCellClass() const {
  return &makePathComponentCell<BasicPathComponentCell>;
}

void BasicPathCell::setPathComponentCells(Cells cells) {
  cells_ = std::move(cells);
  for (const auto& cell : cells_) cell->setFont(font_);
}

void BasicPathCell::setComponentTitles(const QStringList& titles) {
  Cells cells;
  for (const QString& title : titles) {
    cells.push_back(pathComponentCellClass()());
    cells.back()->setTitle(title);
  }
  setPathComponentCells(std::move(cells));
}

QStringList BasicPathCell::componentTitles() const {
  QStringList titles;
  for (const auto& cell : cells_) titles.append(cell->title());
  return titles;
}

void BasicPathCell::removePathComponentCell(int index) {
  if (index >= 0 && index < static_cast<int>(cells_.size())) cells_.erase(cells_.begin() + index);
}

void BasicPathCell::setFont(const QFont& font) {
  font_ = font;
  for (const auto& cell : cells_) cell->setFont(font_);
}

QRectF BasicPathCell::rectOfPathComponentCell(const BasicPathComponentCell* cell, const QRectF& frame) const {
  const auto found =
      std::find_if(cells_.begin(), cells_.end(), [cell](const auto& held) { return held.get() == cell; });
  if (found == cells_.end()) return QRectF();
  return componentFrames(frame).at(static_cast<size_t>(found - cells_.begin()));
}

void BasicPathCell::drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget* view) const {
  drawInterior(painter, frame, view);
}

void BasicPathCell::drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const {
  const std::vector<QRectF> frames = componentFrames(frame);
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (frames[i].width() > 0) cells_[i]->drawWithFrame(painter, frames[i], view);
  }
}

std::vector<QRectF> BasicPathCell::componentFrames(const QRectF& frame) const {
  std::vector<QRectF> frames;
  qreal x = frame.left();
  for (const auto& cell : cells_) {
    const qreal width = std::clamp(cell->cellSizeForBounds(frame).width(), 0.0, std::max(0.0, frame.right() - x));
    frames.emplace_back(x, frame.top(), width, frame.height());
    x += width;
  }
  return frames;
}
