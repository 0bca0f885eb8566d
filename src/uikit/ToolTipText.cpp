#include "uikit/ToolTipText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace ToolTipText {

namespace {

// The room a tip takes beside its text: the tip's margin on either side
// (one pixel more than the style's frame) and a pixel for rounding.
int tipChromeWidth() {
  const int frame = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth) : 0;
  return 2 * (1 + frame) + 4;
}

// The lines of `text` within `width` pixels of `font`: broken between
// words where a line can be, else between characters (never inside one
// drawn as a single glyph). Each line keeps the spaces it ends with, so
// the lines together are the text.
QStringList linesWithin(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

// `text` as written, on lines within `width` pixels of `font`.
QString plain(const QString& text, const QFont& font, int width) {
  if (text.isEmpty()) return text;
  QStringList lines{text};
  if (QFontMetricsF(font).horizontalAdvance(text) > width) lines = linesWithin(text, font, width);
  for (QString& line : lines) line = line.toHtmlEscaped();
  return QStringLiteral("<p style='white-space:pre'>") + lines.join(QStringLiteral("<br/>")) + QStringLiteral("</p>");
}

}  // namespace

QString plain(const QString& text, const QWidget& shownOver) {
  const QScreen* screen = shownOver.screen();
  const int screenWidth = screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
  return plain(text, QToolTip::font(), std::max(1, screenWidth - tipChromeWidth()));
}

QString wrapped(const QString& text) { return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal); }

}  // namespace ToolTipText
