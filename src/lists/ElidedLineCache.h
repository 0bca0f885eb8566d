#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <array>

class QPaintDevice;
class QPainter;

// One-line cell texts laid out once: the elided text and its glyphs are kept
// per text and font (and per width and elision when cut short), so that repainting an unchanged row
// shapes nothing, and a new line that fits is shaped once. Bounded: the whole store is dropped when it fills. Main
// thread only: the glyphs hold the main thread's font engines.
class ElidedLineCache {
 public:
  static constexpr int kCapacity = 2048;

  static ElidedLineCache& shared();

  // Draws `line` in the painter's current font and pen, elided to the
  // width of `rect`, vertically centred and aligned as `alignment` asks.
  void draw(QPainter& painter, const QString& line, const QRect& rect, Qt::Alignment alignment,
            Qt::TextElideMode elide);

 private:
  struct Key {
    QString line;
    QString font;
    int width = 0;
    int elide = 0;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.line, key.font, key.width, key.elide);
  }

  // A laid-out line's glyphs, placed from the box's top left, and the box
  // drawText would give it.
  struct Line {
    QList<QGlyphRun> glyphs;
    QSizeF size;
  };

  // The width of the key that holds a line whole.
  static constexpr int kWholeLine = -1;

  const Line& prepared(const QFont& font, const QPaintDevice* device, const QString& line, int width,
                       Qt::TextElideMode elide);
  static Line layOut(const QFont& font, const QPaintDevice* device, const QString& text);
  static bool looksTooLong(const QFont& font, const QString& line, int width);
  // QFont::key() builds a string: a cell's few fonts keep theirs here.
  const QString& keyOf(const QFont& font);

  QHash<Key, Line> lines_;
  struct FontKey {
    QFont font;
    QString key;
  };
  std::array<FontKey, 4> fontKeys_;
  size_t nextFontKey_ = 0;
};
