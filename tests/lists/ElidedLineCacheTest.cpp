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

// The cache draws what the painter's own drawText draws in the same box,
// with the same elision: whole lines, lines cut far or just short, either alignment, lines
// with trailing spaces, right-to-left text and combining marks.
TEST(ElidedLineCache, DrawsWhatDrawTextDraws) {
  struct Case {
    QString line;
    int width;
    Qt::Alignment alignment;
    Qt::TextElideMode elide;
  };
  const QString longLine = QStringLiteral("/home/someone/Documents/projects/a rather long folder name/inner");
  const Case cases[] = {
      {QStringLiteral("report.pdf"), 300, Qt::AlignLeft, Qt::ElideRight},
      {QStringLiteral("12.4 MB"), 72, Qt::AlignRight, Qt::ElideRight},
      {QStringLiteral("ends in spaces  "), 300, Qt::AlignRight, Qt::ElideRight},
      {longLine, 700, Qt::AlignLeft, Qt::ElideMiddle},
      {longLine, 120, Qt::AlignLeft, Qt::ElideMiddle},
      {longLine, 400, Qt::AlignLeft, Qt::ElideMiddle},
      {longLine, 120, Qt::AlignLeft, Qt::ElideRight},
      {longLine, 120, Qt::AlignRight, Qt::ElideRight},
      {QString::fromUtf8("\xd7\x94\xd7\xa7\xd7\x95\xd7\x91\xd7\xa5 \xd7\xa9\xd7\x9c\xd7\x99.txt"), 300, Qt::AlignLeft, Qt::ElideRight},
      {QString::fromUtf8("Cafe\xcc\x81 re\xcc\x81sume\xcc\x81 fina\xcc\x88l versions.doc"), 90, Qt::AlignLeft, Qt::ElideMiddle},
      {QStringLiteral("centred"), 300, Qt::AlignHCenter, Qt::ElideNone},
  };
  for (const Case& c : cases) {
    const QRect box(3, 2, c.width, 20);
    QFont font;
    font.setPixelSize(13);
    auto surface = [&] {
      QImage image(720, 24, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      return image;
    };
    QImage cached = surface();
    {
      QPainter painter(&cached);
      painter.setFont(font);
      painter.setPen(Qt::black);
      ElidedLineCache cache;
      cache.draw(painter, c.line, box, c.alignment, c.elide);
    }
    QImage plain = surface();
    {
      QPainter painter(&plain);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(box, int(c.alignment | Qt::AlignVCenter),
                       painter.fontMetrics().elidedText(c.line, c.elide, c.width));
    }
    EXPECT_EQ(cached, plain) << c.line.toStdString() << " at " << c.width;
  }
}

}  // namespace
