#include "lists/ElidedLineCache.h"

#include <QFontMetricsF>
#include <QPainter>

ElidedLineCache& ElidedLineCache::shared() {
  static ElidedLineCache cache;
  return cache;
}

const ElidedLineCache::Line& ElidedLineCache::prepared(QPainter& painter, const QString& line, int width,
                                                       Qt::TextElideMode elide) {
  Key key{line, painter.font().key(), width, int(elide)};
  const auto found = lines_.constFind(key);
  if (found != lines_.constEnd()) return *found;
  if (lines_.size() >= kCapacity) lines_.clear();
  const QFontMetricsF metrics(painter.font());
  Line prepared{QStaticText(painter.fontMetrics().elidedText(line, elide, width)), {}};
  prepared.text.setTextFormat(Qt::PlainText);
  prepared.text.setPerformanceHint(QStaticText::AggressiveCaching);
  prepared.text.prepare(painter.transform(), painter.font());
  // The box drawText centres: the text's advance by the font's line height,
  // which keeps the glyphs on the pixels drawText would put them on.
  prepared.size = QSizeF(metrics.horizontalAdvance(prepared.text.text()), metrics.height());
  return *lines_.insert(std::move(key), std::move(prepared));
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
