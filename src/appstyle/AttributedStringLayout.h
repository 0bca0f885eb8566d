#pragma once

#include "appstyle/ParagraphStyle.h"
#include "uikit/AttributedString.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>
#include <optional>

// What a view needs to show a styled text and react to the pointer over it.
namespace AttributedStringLayout {

// The text for QTextLayout, whose line breaks are line separators; format
// ranges stay valid, since every "\n" becomes one separator.
QString layoutText(const AttributedString& text);
// The format of the character at `position`; empty outside every range.
QTextCharFormat formatAt(const AttributedString& text, int position);
// The cursor the text asks for at `position`, if any.
std::optional<Qt::CursorShape> cursorAt(const AttributedString& text, int position);
// The paragraph style of the first character, or the default one.
ParagraphStyle paragraphStyle(const AttributedString& text);
// The text as a document with one block per line, each laid out by the
// paragraph style of its first character.
std::unique_ptr<QTextDocument> textDocument(const AttributedString& text);

}  // namespace AttributedStringLayout
