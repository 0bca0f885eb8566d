#pragma once

#include <QString>

class QWidget;

// Texts as tool tips show them. A tool tip reads its text as markup when it
// looks like markup, so a name such as "<b>bold.bin" would show in bold as
// "bold.bin": every tip that holds a name or a path goes through here.
namespace ToolTipText {
// `text` as written, on one line as long as the screen of `shownOver` is
// wide enough for it; a text wider than the screen wraps to the screen's
// width, between words where it can, else anywhere between characters.
// No markup is read from it.
QString plain(const QString& text, const QWidget& shownOver);
// A text of several words that wraps to a readable width inside the screen
// (plain text runs on one line as wide as the screen lets it); its line
// breaks stay, and a run of spaces or tabs shows as one space. No markup is
// read from it either.
QString wrapped(const QString& text);
}  // namespace ToolTipText
