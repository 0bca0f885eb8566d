/*
 * Changes case by cutting a text after its first grapheme and treating the two parts apart. The
 * cut is measured on the original text, so it holds even when upper-casing changes the length.
 */
#include "foundation/StringCase.h"

#include <QTextBoundaryFinder>

namespace {

// The length in code units of the first user-perceived character.
qsizetype firstCharacterLength(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype next = finder.toNextBoundary();
  // Without a further boundary, as in an empty text, the whole length is the answer.
  return next < 0 ? text.size() : next;
}

}  // namespace

namespace StringCase {

QString capitalizingFirstLetter(const QString& text) {
  qsizetype first = firstCharacterLength(text);
  return text.left(first).toUpper() + text.mid(first).toLower();
}

void capitalizeFirstLetter(QString& text) {
  text = capitalizingFirstLetter(text);
}

QString uppercasingFirstLetter(const QString& text) {
  qsizetype first = firstCharacterLength(text);
  return text.left(first).toUpper() + text.mid(first);
}

// Walks runs of white space and of other characters in turn: "ab  CD" becomes "Ab", two spaces,
// "Cd".
QString capitalizingEachWord(const QString& text) {
  QString result;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = at;
    const bool space = text.at(at).isSpace();
    while (end < text.size() && text.at(end).isSpace() == space) ++end;
    const QString run = text.mid(at, end - at);
    result += space ? run : capitalizingFirstLetter(run);
    at = end;
  }
  return result;
}

}  // namespace StringCase
