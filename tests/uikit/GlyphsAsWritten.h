#pragma once

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

// Whether a font draws a text's characters as they are written: each one
// with the glyph it has when it stands alone, never one a font feature
// chose from its neighbours (Inter draws the x of "1920x1080" as "×" when
// it is shaped with its contextual alternates); and whether it shapes a
// text as Qt shapes it (joined Arabic, one glyph for an emoji sequence,
// kerning).

// The glyphs of `text` laid out on one line in `font`, in order.
inline QList<quint32> glyphIndexesOf(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QList<quint32> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes();
  return glyphs;
}

// What `font` draws otherwise than written in `text`: the characters whose
// glyph differs from the one they have alone, with their places. Empty when
// every character is drawn as written.
inline std::string charactersNotAsWritten(const QString& text, const QFont& font) {
  const QList<quint32> drawn = glyphIndexesOf(text, font);
  if (drawn.size() != text.size()) {
    return std::to_string(drawn.size()) + " glyphs for the " + std::to_string(text.size()) + " characters of \"" +
           text.toStdString() + "\"";
  }
  std::string differing;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QList<quint32> alone = glyphIndexesOf(QString(text.at(i)), font);
    if (alone.size() == 1 && alone.front() == drawn[i]) continue;
    differing += "'" + QString(text.at(i)).toStdString() + "' at " + std::to_string(i) + " of \"" +
                 text.toStdString() + "\" drawn as glyph " + std::to_string(drawn[i]) + ", alone " +
                 (alone.isEmpty() ? std::string("none") : std::to_string(alone.front())) + "; ";
  }
  return differing;
}

// How Qt shapes a text in a font: each glyph with the font it comes from
// and where it stands, ordered by place (Qt hands the runs of several
// fonts out in no set order), and the text's width.
struct ShapedText {
  struct Glyph {
    QString font;
    quint32 index;
    qint64 x;  // hundredths of a pixel
    auto operator<=>(const Glyph&) const = default;
  };
  std::vector<Glyph> glyphs;
  qreal width = 0;
};

inline ShapedText shapedText(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      shaped.glyphs.push_back({run.rawFont().familyName(), indexes[i], std::llround(positions[i].x() * 100)});
    }
  }
  std::sort(shaped.glyphs.begin(), shaped.glyphs.end(),
            [](const ShapedText::Glyph& a, const ShapedText::Glyph& b) { return std::tie(a.x, a.index) < std::tie(b.x, b.index); });
  shaped.width = layout.lineAt(0).naturalTextWidth();
  return shaped;
}

// `font` shaped and kerned as Qt shapes text by default: its family,
// weight, style, size and spacing, with no strategy of its own.
inline QFont withDefaultShaping(const QFont& font) {
  QFont plain = font;
  plain.setStyleStrategy(QFont::PreferDefault);
  plain.setKerning(true);
  return plain;
}

// What differs between the layouts of `text` in two fonts: empty when
// they lay it out with the same glyphs at the same places and the same
// width. The fonts' own families are not compared: a copy of a font lays
// a text out as the font does.
inline std::string layoutDifference(const QString& text, const QFont& font, const QFont& reference) {
  ShapedText drawn = shapedText(text, font);
  ShapedText expected = shapedText(text, reference);
  for (ShapedText* shaped : {&drawn, &expected}) {
    for (ShapedText::Glyph& glyph : shaped->glyphs) {
      if (glyph.font == QFontInfo(shaped == &drawn ? font : reference).family()) glyph.font.clear();
    }
  }
  std::string difference;
  if (drawn.glyphs.size() != expected.glyphs.size()) {
    difference += std::to_string(drawn.glyphs.size()) + " glyphs where " + std::to_string(expected.glyphs.size()) +
                  " are expected; ";
  } else {
    for (size_t i = 0; i < drawn.glyphs.size(); ++i) {
      if (drawn.glyphs[i] != expected.glyphs[i]) {
        const auto describe = [](const ShapedText::Glyph& glyph) {
          return std::to_string(glyph.index) + (glyph.font.isEmpty() ? "" : " of " + glyph.font.toStdString()) +
                 " at " + std::to_string(glyph.x / 100.0);
        };
        difference += "glyph " + std::to_string(i) + " is " + describe(drawn.glyphs[i]) + " where " +
                      describe(expected.glyphs[i]) + " is expected; ";
        break;
      }
    }
  }
  if (std::abs(drawn.width - expected.width) > 0.01) {
    difference += "width " + std::to_string(drawn.width) + " where " + std::to_string(expected.width) + " is expected";
  }
  return difference.empty() ? difference : "\"" + text.toStdString() + "\": " + difference;
}

// What `font` lays out otherwise than Qt shapes `text` in its family.
inline std::string shapedOtherwiseThanQt(const QString& text, const QFont& font) {
  return layoutDifference(text, font, withDefaultShaping(font));
}
