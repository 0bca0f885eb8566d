/*
 * Draws a button's title as styled text of one or more lines. setTitle converts the text through
 * the current style and keeps the result, which sizeHint and paintEvent then lay out with the same
 * helper, so the size asked for matches what is drawn. setup only stores its values, so the style
 * has to be in place before setTitle for the title to use it.
 */
#include "accessview/ZVCustomLinkButton.h"

#include "uikit/AttributedStringGenerator.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr double kLinkButtonDisabledOpacity = 0.4;
// A line width no title reaches: titles are laid out on their own lines.
constexpr qreal kLinkTitleUnlimitedWidth = 1e6;

// Lays the title out on one line per "\n"; answers the size used.
QSizeF layOutLinkTitle(QTextLayout& layout, const AttributedString& title, const QFont& font) {
  // QTextLayout breaks at the line separator, not at a newline. One character replaces one
  // character, so the ranges in title.formats still point at the same text.
  QString text = title.text;
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(text);
  layout.setFont(font);
  layout.setFormats(title.formats);
  qreal top = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(kLinkTitleUnlimitedWidth);
    line.setPosition(QPointF(0, top));
    top += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return QSizeF(widest, top);
}

}  // namespace

ZVCustomLinkButton::ZVCustomLinkButton(QWidget* parent) : QAbstractButton(parent) {
  // The hand over the whole button, whatever its parts would show.
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void ZVCustomLinkButton::setTitle(const QString& title) {
  setText(title);
  attributedTitle_ = style_ ? style_->convert(text()) : AttributedString{text(), {}};
  updateGeometry();
  update();
}

void ZVCustomLinkButton::setup(std::shared_ptr<const AttributedStringGenerator> style, std::optional<QColor> color,
                               std::optional<QUrl> url) {
  style_ = std::move(style);
  color_ = std::move(color);
  url_ = std::move(url);
}

QSize ZVCustomLinkButton::sizeHint() const {
  QTextLayout layout;
  const QSizeF size = layOutLinkTitle(layout, attributedTitle_, font());
  // Rounded up, so a title 80.2 wide asks for 81 pixels and its last glyph is not cut.
  return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void ZVCustomLinkButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!isEnabled()) painter.setOpacity(kLinkButtonDisabledOpacity);
  // Colours only the ranges that bring no foreground of their own.
  if (color_) painter.setPen(*color_);
  QTextLayout layout;
  layOutLinkTitle(layout, attributedTitle_, font());
  layout.draw(&painter, QPointF(0, 0));
}
