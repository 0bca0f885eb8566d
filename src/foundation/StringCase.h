#pragma once

#include <QString>

// Case helpers that treat the first character (a whole user-perceived
// character, even when written with several code units) on its own.
namespace StringCase {
// The first character upper-cased and the rest lower-cased.
QString capitalizingFirstLetter(const QString& text);
// The same, done to `text` itself.
void capitalizeFirstLetter(QString& text);
// The first character upper-cased and the rest unchanged.
QString uppercasingFirstLetter(const QString& text);
// Every word (a run between white space) capitalised as
// capitalizingFirstLetter does; the white space stays as it is.
QString capitalizingEachWord(const QString& text);
}  // namespace StringCase
