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
const ElidedLineCache::Line& ElidedLineCache::prepared(const QFont& font, const QPaintDevice* device,
                                                       const QString& line, int width, Qt::TextElideMode elide) {
  const QString& fontKey = keyOf(font);
  // U+009C separates length variants, which only the eliding pass picks from.
  const bool mayKeepWhole = !line.contains(QChar(0x9c));
  Key whole{line, fontKey, kWholeLine, int(Qt::ElideNone)};
  if (mayKeepWhole) {
    const auto found = lines_.constFind(whole);
    if (found != lines_.constEnd() && (elide == Qt::ElideNone || found->size.width() <= width)) return *found;
  }
  Key cut{line, fontKey, width, int(elide)};
  const auto found = lines_.constFind(cut);
  if (found != lines_.constEnd()) return *found;
  if (lines_.size() >= kCapacity) lines_.clear();
  // A line that looks too long is elided first: eliding measures it anyway,
  // and a line it keeps whole is kept as such. Any other line is laid out
  // whole first, which measures it too: a line that fits is shaped once.
  // Either way the same text is shown.
  if (mayKeepWhole && !lines_.contains(whole) && (elide == Qt::ElideNone || !looksTooLong(font, line, width))) {
    Line laidOut = layOut(font, device, line);
    if (elide == Qt::ElideNone || laidOut.size.width() <= width) {
      return *lines_.insert(std::move(whole), std::move(laidOut));
    }
  }
  const QString shown = QFontMetrics(font).elidedText(line, elide, width);
  Line laidOut = layOut(font, device, shown);
  if (mayKeepWhole && shown == line && laidOut.size.width() <= width) {
    return *lines_.insert(std::move(whole), std::move(laidOut));
  }
  return *lines_.insert(std::move(cut), std::move(laidOut));
}

// A guess from the font's average character width; it picks only the order
// of the passes, never what is shown.
bool ElidedLineCache::looksTooLong(const QFont& font, const QString& line, int width) {
  return line.size() * QFontMetricsF(font).averageCharWidth() > 1.25 * width;
}

// Laid out as drawText lays out one line: in the painter's font, which
// carries its device's resolution, unwrapped, trailing spaces counted.
ElidedLineCache::Line ElidedLineCache::layOut(const QFont& font, const QPaintDevice* device, const QString& text) {
  QTextLayout layout(text, font, device);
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
  return Line{layout.glyphRuns(), QSizeF(advance, QFontMetricsF(font).height())};
}

void ElidedLineCache::draw(QPainter& painter, const QString& line, const QRect& rect, Qt::Alignment alignment,
                           Qt::TextElideMode elide) {
  const Line& prepared = this->prepared(painter.font(), painter.device(), line, rect.width(), elide);
  qreal x = rect.x();
  if (alignment & Qt::AlignRight)
    x += rect.width() - prepared.size.width();
  else if (alignment & Qt::AlignHCenter)
    x += (rect.width() - prepared.size.width()) / 2;
  const qreal y = rect.y() + (rect.height() - prepared.size.height()) / 2;
  for (const QGlyphRun& run : prepared.glyphs) painter.drawGlyphRun(QPointF(x, y), run);
}

const QString& ElidedLineCache::keyOf(const QFont& font) {
  for (const FontKey& known : fontKeys_) {
    if (!known.key.isEmpty() && known.font == font) return known.key;
  }
  FontKey& slot = fontKeys_[nextFontKey_];
  nextFontKey_ = (nextFontKey_ + 1) % fontKeys_.size();
  slot = FontKey{font, font.key()};
  return slot.key;
}
