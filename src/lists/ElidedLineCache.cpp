#include "lists/ElidedLineCache.h"

#include <QFontMetricsF>
#include <QPainter>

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
  const QFontMetricsF metrics(painter.font());
  // The painter's font carries its device's resolution: this advance is the
  // one eliding compares with the width.
  if (mayKeepWhole && !lines_.contains(whole)) {
    const qreal advance = metrics.horizontalAdvance(line);
    if (elide == Qt::ElideNone || advance <= width) {
      return *lines_.insert(std::move(whole), layOut(painter, metrics, line, advance));
    }
  }
  const QString shown = painter.fontMetrics().elidedText(line, elide, width);
  return *lines_.insert(std::move(cut), layOut(painter, metrics, shown, metrics.horizontalAdvance(shown)));
}

ElidedLineCache::Line ElidedLineCache::layOut(QPainter& painter, const QFontMetricsF& metrics, const QString& text,
                                              qreal advance) {
  Line laidOut{QStaticText(text), {}};
  laidOut.text.setTextFormat(Qt::PlainText);
  laidOut.text.setPerformanceHint(QStaticText::AggressiveCaching);
  laidOut.text.prepare(painter.transform(), painter.font());
  // The box drawText centres: the text's advance by the font's line height,
  // which keeps the glyphs on the pixels drawText would put them on.
  laidOut.size = QSizeF(advance, metrics.height());
  return laidOut;
}

void ElidedLineCache::draw(QPainter& painter, const QString& line, const QRect& rect, Qt::Alignment alignment,
                           Qt::TextElideMode elide) {
  const Line& prepared = this->prepared(painter, line, rect.width(), elide);
  qreal x = rect.x();
  if (alignment & Qt::AlignRight) x += rect.width() - prepared.size.width();
  else if (alignment & Qt::AlignHCenter) x += (rect.width() - prepared.size.width()) / 2;
  const qreal y = rect.y() + (rect.height() - prepared.size.height()) / 2;
  painter.drawStaticText(QPointF(x, y), prepared.text);
}
