#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <string>

// Whether a font draws a text's characters as they are written: each one
// with the glyph it has when it stands alone, never one a font feature
// chose from its neighbours (Inter draws the x of "1920x1080" as "×" when
// it is shaped with its contextual alternates).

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
