/*
 * Draws a check box whose title can carry its own styling. Until setAttributedTitle stores a
 * title, sizing, painting and hit testing all fall back to QCheckBox; afterwards the style draws
 * only the indicator and the cell draws the title to its right.
 */
#include "windows/PreferencesCheckboxButton.h"

#include "uikit/ButtonTitleLayout.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <cmath>

PreferencesCheckboxButton::PreferencesCheckboxButton(QWidget* parent) : QCheckBox(parent) {
  setCursor(Qt::PointingHandCursor);
}

void PreferencesCheckboxButton::setAttributedTitle(const AttributedString& title) {
  attributedTitle_ = title;
  // QAbstractButton ignores a text equal to the old one, so the two calls below are needed when
  // only the styling changes.
  setText(title.text);
  updateGeometry();
  update();
}

QRect PreferencesCheckboxButton::indicatorRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
  return QRect(0, (height() - side) / 2, side, side);
}

QSize PreferencesCheckboxButton::sizeHint() const {
  if (!attributedTitle_) return QCheckBox::sizeHint();
  const QSizeF title = ButtonTitleLayout::size(*attributedTitle_, font());
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
  const double width = indicator + cell_.textPaddingLeft() + title.width();
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(std::max<double>(indicator, title.height()))));
}

void PreferencesCheckboxButton::paintEvent(QPaintEvent* event) {
  if (!attributedTitle_) {
    QCheckBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // initStyleOption sets the rect to the whole widget, so it is narrowed afterwards. For a
  // 16-pixel indicator right() is 15, hence the + 1 that starts the title at 16.
  option.rect = indicatorRect();
  style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
  const double titleLeft = option.rect.right() + 1;
  cell_.drawTitle(painter, *attributedTitle_, font(), QRectF(titleLeft, 0, width() - titleLeft, height()));
}

bool PreferencesCheckboxButton::hitButton(const QPoint& position) const {
  return attributedTitle_ ? rect().contains(position) : QCheckBox::hitButton(position);
}
