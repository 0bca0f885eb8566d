/*
 * Hosts a path cell, handing it the widget's font and text colour and painting it over the whole
 * area.
 */
#include "appstyle/BasicPathControl.h"

#include <QEvent>
#include <QPainter>

BasicPathControl::BasicPathControl(QWidget* parent) : QWidget(parent), cell_(std::make_unique<BasicPathCell>()) {
  cell_->setFont(font());
}

BasicPathControl::~BasicPathControl() = default;

void BasicPathControl::setPathCell(std::unique_ptr<BasicPathCell> cell) {
  if (!cell) return;
  // The font goes in first so the new component cells receive it, and the titles are read before
  // the old cell is destroyed.
  cell->setFont(font());
  cell->setComponentTitles(cell_->componentTitles());
  cell_ = std::move(cell);
  update();
}

void BasicPathControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  cell_->drawWithFrame(painter, QRectF(rect()), this);
}

void BasicPathControl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) cell_->setFont(font());
  QWidget::changeEvent(event);
}
