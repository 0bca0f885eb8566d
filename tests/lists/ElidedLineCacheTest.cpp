#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "lists/ElidedLineCache.h"

namespace {

// Draws `line` elided to `width` on a fresh surface, in a fixed font.
QImage drawnLine(ElidedLineCache& cache, const QString& line, int width) {
  QImage surface(720, 24, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::white);
  QPainter painter(&surface);
  QFont font;
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(Qt::black);
  cache.draw(painter, line, QRect(0, 0, width, 24), Qt::AlignLeft, Qt::ElideMiddle);
  return surface;
}

// A line laid out at one width must be drawn at another exactly as a cache
// that never saw it draws it there: whole where it fits, cut where not.
TEST(ElidedLineCache, ALineSeenAtOneWidthIsDrawnAtAnotherAsIfSeenFirst) {
  const QString line = QStringLiteral("/home/someone/Documents/projects/a rather long folder name/inner");
  struct Case {
    int firstWidth;
    int secondWidth;
  };
  for (const Case c : {Case{700, 60}, Case{60, 700}, Case{700, 690}, Case{60, 80}}) {
    ElidedLineCache seen;
    drawnLine(seen, line, c.firstWidth);
    ElidedLineCache fresh;
    EXPECT_EQ(drawnLine(seen, line, c.secondWidth), drawnLine(fresh, line, c.secondWidth))
        << c.firstWidth << " then " << c.secondWidth;
  }
  // The cases cut the line at the narrow widths and keep it whole at the wide ones.
  ElidedLineCache cache;
  EXPECT_NE(drawnLine(cache, line, 60), drawnLine(cache, line, 700));
}

}  // namespace
