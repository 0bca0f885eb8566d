#include "appstyle/StyledLineLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "appstyle/AttributedStringLayout.h"

namespace {

// The font of the text's first character: the label's own one when the text
// brings none.
QFont fontOf(const AttributedString& value, const QFont& base) {
  return AttributedStringLayout::formatAt(value, 0).font().resolve(base);
}

// Lays `value` out on one unbounded line.
void layOutLine(QTextLayout& layout, const AttributedString& value, const QFont& font, Qt::Alignment alignment,
                qreal width) {
  layout.setText(AttributedStringLayout::layoutText(value));
  layout.setFont(font);
  layout.setFormats(value.formats);
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
}

qreal naturalWidth(const AttributedString& value, const QFont& font) {
  QTextLayout layout;
  layOutLine(layout, value, font, Qt::AlignLeft, 1e6);
  return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}

}  // namespace

StyledLineLabel::StyledLineLabel(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StyledLineLabel::setAttributedStringValue(const AttributedString& value) {
  if (value == value_) return;
  value_ = value;
  updateGeometry();
  update();
}

qreal StyledLineLabel::lineHeight() const {
  const ParagraphStyle style = AttributedStringLayout::paragraphStyle(value_);
  const qreal natural = QFontMetricsF(fontOf(value_, font())).height();
  return style.minimumLineHeight.value_or(natural);
}

QSize StyledLineLabel::sizeHint() const {
  return QSize(static_cast<int>(std::ceil(naturalWidth(value_, font()))), static_cast<int>(std::ceil(lineHeight())));
}

QSize StyledLineLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

AttributedString StyledLineLabel::shownValue() const {
  const Qt::TextElideMode elide = AttributedStringLayout::paragraphStyle(value_).elideMode();
  if (elide == Qt::ElideNone || naturalWidth(value_, font()) <= width()) return value_;
  const QString text = QFontMetricsF(fontOf(value_, font())).elidedText(value_.text, elide, width());
  // The shortened text keeps the first character's format throughout.
  AttributedString result{text, {}};
  if (!value_.formats.isEmpty()) {
    result.formats.append(
        QTextLayout::FormatRange{0, static_cast<int>(text.size()), AttributedStringLayout::formatAt(value_, 0)});
  }
  return result;
}

QString StyledLineLabel::shownText() const { return shownValue().text; }

void StyledLineLabel::paintEvent(QPaintEvent*) {
  const AttributedString shown = shownValue();
  if (shown.text.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  QTextLayout layout;
  const Qt::Alignment alignment = AttributedStringLayout::paragraphStyle(value_).qtAlignment();
  layOutLine(layout, shown, font(), alignment, width());
  const qreal top = (height() - layout.lineAt(0).height()) / 2.0;
  painter.setClipRect(rect());
  layout.draw(&painter, QPointF(0, top));
}
