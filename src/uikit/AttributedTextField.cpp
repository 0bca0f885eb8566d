/*
 * Measures and paints a styled, word-wrapped text. Both go through layOut, which fills a fresh
 * QTextLayout each time, so no layout is kept that could fall out of step with the text, font or
 * width. Changes that affect the size call updateGeometry so that the parent's layout asks
 * heightForWidth and sizeHint again; changes of look alone only repaint.
 */
#include "uikit/AttributedTextField.h"

#include "uikit/QXFont.h"
#include "uikit/ZVCocoaPackageDrawing.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

// A line width no label reaches, for measuring on one line.
constexpr qreal kUnlimitedWidth = 1e6;

// Lays `value` out at `width` and answers the size used.
QSizeF layOut(QTextLayout& layout, const AttributedString& value, const QFont& font, qreal width,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignAbsolute) {
  QString text = value.text;
  // QTextLayout breaks lines at the line separator, not at a newline. One character replaces one,
  // so the positions in the format ranges still fit.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(text);
  layout.setFont(font);
  layout.setFormats(value.formats);
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  qreal top = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // With no width given, lines break only at separators, which is how naturalSize gets its
    // measure.
    line.setLineWidth(width > 0 ? width : kUnlimitedWidth);
    line.setPosition(QPointF(0, top));
    top += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return QSizeF(widest, top);
}

}  // namespace

AttributedTextField::AttributedTextField(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void AttributedTextField::setAttributedStringValue(const AttributedString& value) {
  if (value == value_) return;
  value_ = value;
  updateGeometry();
  update();
}

int AttributedTextField::heightForWidth(int width) const {
  if (value_.text.isEmpty()) return 0;
  QTextLayout layout;
  // Rounded up, so that a height of 31.2 gives 32 and the last line is not cut.
  return static_cast<int>(std::ceil(layOut(layout, value_, font(), width).height()));
}

QSize AttributedTextField::sizeHint() const {
  if (value_.text.isEmpty()) return QSize(width(), 0);
  if (width() > 0) return QSize(width(), heightForWidth(width()));
  return naturalSize();
}

QSize AttributedTextField::naturalSize() const {
  if (value_.text.isEmpty()) return QSize(0, 0);
  QTextLayout layout;
  const QSizeF natural = layOut(layout, value_, font(), 0);
  return QSize(static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height())));
}

void AttributedTextField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The height it needs follows its width.
  updateGeometry();
}

void AttributedTextField::setTextAlignment(Qt::Alignment alignment) {
  if (alignment == textAlignment_) return;
  textAlignment_ = alignment;
  // Alignment shifts lines within the same width and leaves the height alone, so a repaint is
  // enough.
  update();
}

void AttributedTextField::setDrawsWithoutFontSmoothing(bool without) {
  if (without == withoutFontSmoothing_) return;
  withoutFontSmoothing_ = without;
  update();
}

void AttributedTextField::paintEvent(QPaintEvent*) {
  if (value_.text.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setClipRect(rect());
  QTextLayout layout;
  if (!withoutFontSmoothing_) {
    layOut(layout, value_, font(), width(), textAlignment_);
    layout.draw(&painter, QPointF(0, 0));
    return;
  }
  // Both the ranges' fonts and the label's own are converted, as text outside the ranges uses the
  // latter.
  layOut(layout, QXFont::withoutFontSmoothing(value_), QXFont::withoutFontSmoothing(font()), width(),
         textAlignment_);
  ZVCocoaPackage::drawWithDisabledFontSmoothing(painter, [&] { layout.draw(&painter, QPointF(0, 0)); });
}
