#include "lists/ElidedLineCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

ElidedLineCache& ElidedLineCache::shared() {
  static ElidedLineCache cache;
  return cache;
}

// A line that fits is kept once, whole, for every width it fits in: a list
// whose scroll bar comes or goes narrows its cells by a few pixels, and
// must not lay out every line again. A line cut short is kept per width.
const ElidedLineCache::Line& ElidedLineCache::prepared(QPainter& painter, const QString& line, int width,
                                                       Qt::TextElideMode elide) {
  const QString font = painter.font().key();
  // U+009C separates length variants, which only the eliding pass picks from.
  const bool mayKeepWhole = !line.contains(QChar(0x9c));
  Key whole{line, font, kWholeLine, int(Qt::ElideNone)};
  if (mayKeepWhole) {
    const auto found = lines_.constFind(whole);
    if (found != lines_.constEnd() && (elide == Qt::ElideNone || found->size.width() <= width)) return *found;
  }
  Key cut{line, font, width, int(elide)};
  const auto found = lines_.constFind(cut);
  if (found != lines_.constEnd()) return *found;
  if (lines_.size() >= kCapacity) lines_.clear();
  // A line that looks too long is elided first: eliding measures it anyway,
  // and a line it keeps whole is kept as such. Any other line is laid out
  // whole first, which measures it too: a line that fits is shaped once.
  // Either way the same text is shown.
  if (mayKeepWhole && !lines_.contains(whole) && (elide == Qt::ElideNone || !looksTooLong(painter, line, width))) {
    Line laidOut = layOut(painter, line);
    if (elide == Qt::ElideNone || laidOut.size.width() <= width) {
      return *lines_.insert(std::move(whole), std::move(laidOut));
    }
  }
  const QString shown = painter.fontMetrics().elidedText(line, elide, width);
  Line laidOut = layOut(painter, shown);
  if (mayKeepWhole && shown == line && laidOut.size.width() <= width) {
    return *lines_.insert(std::move(whole), std::move(laidOut));
  }
  return *lines_.insert(std::move(cut), std::move(laidOut));
}

// A guess from the font's average character width; it picks only the order
// of the passes, never what is shown.
bool ElidedLineCache::looksTooLong(QPainter& painter, const QString& line, int width) {
  return line.size() * QFontMetricsF(painter.font()).averageCharWidth() > 1.25 * width;
}

// Laid out as drawText lays out one line: in the painter's font, which
// carries its device's resolution, unwrapped, trailing spaces counted.
ElidedLineCache::Line ElidedLineCache::layOut(QPainter& painter, const QString& text) {
  QTextLayout layout(text, painter.font(), painter.device());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  layout.endLayout();
  // The box drawText centres: the text's advance by the font's line height,
  // which keeps the glyphs on the pixels drawText would put them on.
  const qreal advance = textLine.isValid() ? textLine.horizontalAdvance() : 0;
  return Line{layout.glyphRuns(), QSizeF(advance, QFontMetricsF(painter.font()).height())};
}

void ElidedLineCache::draw(QPainter& painter, const QString& line, const QRect& rect, Qt::Alignment alignment,
                           Qt::TextElideMode elide) {
  const Line& prepared = this->prepared(painter, line, rect.width(), elide);
  qreal x = rect.x();
  if (alignment & Qt::AlignRight) x += rect.width() - prepared.size.width();
  else if (alignment & Qt::AlignHCenter) x += (rect.width() - prepared.size.width()) / 2;
  const qreal y = rect.y() + (rect.height() - prepared.size.height()) / 2;
  for (const QGlyphRun& run : prepared.glyphs) painter.drawGlyphRun(QPointF(x, y), run);
}
