/*
 * Measures and draws one path component: its title, elided to fit, and a separator after it. The
 * separator's width is part of the cell's size and is kept out of the title's rectangle. Whether
 * the separator is drawn depends on the cell's place in the control being painted, looked up
 * through the view on each call.
 */
#include "appstyle/BasicPathComponentCell.h"

#include "appstyle/BasicPathControl.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

using Cells = std::vector<std::unique_ptr<BasicPathComponentCell>>;

// The cast gives null for a null view or another kind of widget, so the cell then counts as
// neither first nor last and draws its separator.
const Cells* cellsOf(const QWidget* view) {
  const auto* control = qobject_cast<const BasicPathControl*>(view);
  return control ? &control->pathCell().pathComponentCells() : nullptr;
}

}  // namespace

const QString& BasicPathComponentCell::separator() {
  static const QString text = QStringLiteral(" \u203A ");
  return text;
}

// The room is held back in the last cell too, though it draws no separator: 100 wide with a
// separator of 12 leaves 88.
QRectF BasicPathComponentCell::titleRectForBounds(const QRectF& bounds) const {
  return QRectF(bounds.x(), bounds.y(), std::max(0.0, bounds.width() - separatorWidth()), bounds.height());
}

QSizeF BasicPathComponentCell::cellSizeForBounds(const QRectF&) const {
  const QFontMetricsF metrics(font_);
  return QSizeF(metrics.horizontalAdvance(title_) + separatorWidth(), metrics.height());
}

void BasicPathComponentCell::drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget* view) const {
  drawInterior(painter, frame, view);
  if (isLastinView(view)) return;
  const qreal width = separatorWidth();
  drawText(painter, QRectF(frame.right() - width, frame.y(), width, frame.height()), separator(), Qt::AlignCenter);
}

void BasicPathComponentCell::drawInterior(QPainter& painter, const QRectF& frame, const QWidget*) const {
  const QRectF rect = titleRectForBounds(frame);
  const QString text = QFontMetricsF(font_).elidedText(title_, Qt::ElideRight, rect.width());
  drawText(painter, rect, text, Qt::AlignLeft | Qt::AlignVCenter);
}

bool BasicPathComponentCell::isFirstinView(const QWidget* view) const {
  const Cells* cells = cellsOf(view);
  return cells && !cells->empty() && cells->front().get() == this;
}

bool BasicPathComponentCell::isLastinView(const QWidget* view) const {
  const Cells* cells = cellsOf(view);
  return cells && !cells->empty() && cells->back().get() == this;
}

qreal BasicPathComponentCell::separatorWidth() const { return QFontMetricsF(font_).horizontalAdvance(separator()); }

void BasicPathComponentCell::drawText(QPainter& painter, const QRectF& rect, const QString& text,
                                      Qt::Alignment alignment) const {
  // Saving and restoring keeps this cell's font from reaching whatever is painted next.
  painter.save();
  QFont font = font_;
  // The painter's strategy carries what the context asks of glyphs, such as
  // no font smoothing.
  font.setStyleStrategy(QFont::StyleStrategy(font_.styleStrategy() | painter.font().styleStrategy()));
  painter.setFont(font);
  painter.drawText(rect, alignment, text);
  painter.restore();
}
