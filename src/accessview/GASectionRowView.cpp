/*
 * Draws a row's selection and passes changes of it on to the cells directly inside. A press merely
 * emits a signal; the row's state changes when its owner calls setSelected.
 */
#include "accessview/GASectionRowView.h"

#include "accessview/GASectionCellView.h"
#include "accessview/GAStyles.h"

#include <QMouseEvent>
#include <QPainter>

const QString& GASectionRowView::identifier() {
  static const QString name = QStringLiteral("GASectionRowView");
  return name;
}

GASectionRowView::GASectionRowView(QWidget* parent) : QWidget(parent) { setObjectName(identifier()); }

void GASectionRowView::setSelected(bool selected) {
  if (selected_ == selected) return;
  // Set before the cells are told, because they read isSelected() back from the row.
  selected_ = selected;
  for (GASectionCellView* cell : findChildren<GASectionCellView*>(Qt::FindDirectChildrenOnly)) {
    cell->setBackgroundStyle(selected ? GASectionCellView::BackgroundStyle::emphasized
                                      : GASectionCellView::BackgroundStyle::normal);
  }
  QWidget::update();
}

void GASectionRowView::drawSelectionInRect(QPainter& painter, const QRect& rect) const {
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.fillRect(rect, GAStyles::sectionSelectionColor());
}

void GASectionRowView::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter painter(this);
  drawSelectionInRect(painter, rect());
}

void GASectionRowView::mousePressEvent(QMouseEvent* event) {
  // Accepting the event stops it from travelling on to the parent widgets.
  event->accept();
  emit pressed();
}
