/*
 * Lays out and draws a row of path components, one owned cell per title. Drawing and hit
 * rectangles both come from componentFrames(), which places the widths from componentWidths() edge
 * to edge, so the two agree. Frames keep the order and count of the cells, including those
 * squeezed to zero width.
 */
#include "appstyle/BasicPathCell.h"

#include <QFontMetricsF>
#include <algorithm>
#include <numeric>

PathComponentCellClass BasicPathCell::pathComponentCellClass() const {
  return &makePathComponentCell<BasicPathComponentCell>;
}

// The cells must not be null, as they are used unchecked here and in drawing.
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

namespace {

// The room a component cell needs with its title cut down to "…".
qreal shortestWidth(const BasicPathComponentCell& cell, qreal natural) {
  const QFontMetricsF metrics(cell.font());
  const qreal titleRoom = metrics.horizontalAdvance(cell.title()) - metrics.horizontalAdvance(QStringLiteral("\u2026"));
  return std::max(0.0, natural - std::max(0.0, titleRoom));
}

}  // namespace

// Three cells of 100 that can shrink to 30, in a frame of 150, have an excess of 150. Shortening
// the first two leaves 10, so the first is dropped, which frees 20 too much; the second grows back
// to 50, giving 0, 50 and 100.
std::vector<qreal> BasicPathCell::componentWidths(const QRectF& frame) const {
  std::vector<qreal> widths;
  for (const auto& cell : cells_) widths.push_back(std::max(0.0, cell->cellSizeForBounds(frame).width()));
  const qreal room = std::max(0.0, frame.width());
  if (widths.empty() || std::accumulate(widths.begin(), widths.end(), 0.0) <= room) return widths;
  const size_t last = widths.size() - 1;
  widths[last] = std::min(widths[last], room);
  qreal excess = std::accumulate(widths.begin(), widths.end(), 0.0) - room;
  // Keeps the widths from before the cuts, as the limit for shrinking and for growing back.
  std::vector<qreal> natural = widths;
  for (size_t i = 0; i < last && excess > 0; ++i) {
    const qreal cut = std::min(excess, widths[i] - shortestWidth(*cells_[i], natural[i]));
    widths[i] -= std::max(0.0, cut);
    excess -= std::max(0.0, cut);
  }
  size_t firstShown = 0;
  for (; firstShown < last && excess > 0; ++firstShown) {
    excess -= widths[firstShown];
    widths[firstShown] = 0;
  }
  // A cell that went whole may free more than was needed: the first cell
  // still shown takes that back, up to its own width.
  if (excess < 0 && firstShown < last) {
    widths[firstShown] += std::min(-excess, natural[firstShown] - widths[firstShown]);
  }
  return widths;
}

std::vector<QRectF> BasicPathCell::componentFrames(const QRectF& frame) const {
  std::vector<QRectF> frames;
  qreal x = frame.left();
  for (const qreal width : componentWidths(frame)) {
    frames.emplace_back(x, frame.top(), width, frame.height());
    x += width;
  }
  return frames;
}
