/*
 * Paints a styled text on one line and shortens it when it does not fit. Measuring and drawing
 * both go through layOutLine: naturalWidth gives the size hint and decides in shownValue whether
 * to shorten, and drawLine lays the result out across its rectangle. drawLine is static and uses
 * no label state, so it also works for a caller with its own painter; paintEvent calls it with the
 * label's value and font.
 */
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
  // resolve takes from base only what the character's font leaves unset: a format that sets just
  // the weight keeps the label's family and size.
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
  // So wide that the text's own extent, not this limit, decides the result.
  layOutLine(layout, value, font, Qt::AlignLeft, 1e6);
  return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}

// The text as it shows at `width`: shortened when its paragraph style says
// so and it does not fit.
AttributedString shownValue(const AttributedString& value, const QFont& font, qreal width) {
  const Qt::TextElideMode elide = AttributedStringLayout::paragraphStyle(value).elideMode();
  if (elide == Qt::ElideNone || naturalWidth(value, font) <= width) return value;
  const QString text = QFontMetricsF(fontOf(value, font)).elidedText(value.text, elide, width);
  // The shortened text keeps the first character's format throughout.
  AttributedString result{text, {}};
  if (!value.formats.isEmpty()) {
    result.formats.append(
        QTextLayout::FormatRange{0, static_cast<int>(text.size()), AttributedStringLayout::formatAt(value, 0)});
  }
  return result;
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
  // Rounded up, because a width of 83 for a text of 83.2 would make shownValue shorten it.
  return QSize(static_cast<int>(std::ceil(naturalWidth(value_, font()))), static_cast<int>(std::ceil(lineHeight())));
}

// No minimum width, so a layout may squeeze the label and let the text shorten.
QSize StyledLineLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

QString StyledLineLabel::shownText() const { return shownValue(value_, font(), width()).text; }

void StyledLineLabel::drawLine(QPainter& painter, const AttributedString& value, const QFont& font,
                               const QRectF& rect) {
  const AttributedString shown = shownValue(value, font, rect.width());
  if (shown.text.isEmpty()) return;
  QTextLayout layout;
  const Qt::Alignment alignment = AttributedStringLayout::paragraphStyle(value).qtAlignment();
  layOutLine(layout, shown, font, alignment, rect.width());
  const qreal top = rect.top() + (rect.height() - layout.lineAt(0).height()) / 2.0;
  painter.save();
  // Intersecting keeps a clip that the caller has already set.
  painter.setClipRect(rect, Qt::IntersectClip);
  layout.draw(&painter, QPointF(rect.left(), top));
  painter.restore();
}

void StyledLineLabel::paintEvent(QPaintEvent*) {
  if (value_.text.isEmpty()) return;
  QPainter painter(this);
  // The pen colours text that has no foreground of its own.
  painter.setPen(palette().color(QPalette::WindowText));
  drawLine(painter, value_, font(), rect());
}
