/*
 * Looks up character formats in a styled text and derives from them the cursor, the paragraph
 * style and a whole QTextDocument. The lookups go through formatAt(), and textDocument() uses it
 * to split the text into blocks and runs of equal format.
 */
#include "appstyle/AttributedStringLayout.h"

#include "appstyle/TextAttributes.h"

#include <QTextCursor>

namespace AttributedStringLayout {

namespace {

QTextBlockFormat blockFormatAt(const AttributedString& text, int position) {
  const auto style = ParagraphStyle::readFrom(formatAt(text, position));
  return style ? style->blockFormat() : QTextBlockFormat();
}

}  // namespace

QString layoutText(const AttributedString& text) {
  QString result = text.text;
  result.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return result;
}

// The first matching range wins where ranges overlap. The end is exclusive: start 2 with length 3
// covers positions 2, 3 and 4.
QTextCharFormat formatAt(const AttributedString& text, int position) {
  for (const QTextLayout::FormatRange& range : text.formats) {
    if (position >= range.start && position < range.start + range.length) {
      return range.format;
    }
  }
  return QTextCharFormat();
}

std::optional<Qt::CursorShape> cursorAt(const AttributedString& text, int position) {
  return TextAttributes::cursorIn(formatAt(text, position));
}

ParagraphStyle paragraphStyle(const AttributedString& text) {
  return ParagraphStyle::readFrom(formatAt(text, 0)).value_or(ParagraphStyle::defaultParagraphStyle());
}

std::unique_ptr<QTextDocument> textDocument(const AttributedString& text) {
  auto document = std::make_unique<QTextDocument>();
  document->setDocumentMargin(0);
  document->setDefaultTextOption(paragraphStyle(text).textOption());
  QTextCursor cursor(document.get());
  // A new document already holds one block, so the first paragraph formats that block instead of
  // inserting another.
  cursor.setBlockFormat(blockFormatAt(text, 0));
  const int length = static_cast<int>(text.text.size());
  int position = 0;
  while (position < length) {
    if (text.text[position] == u'\n') {
      // The new block takes its style from the character after the break: in "a\nb" the break is
      // at 1 and the style is read at 2.
      cursor.insertBlock(blockFormatAt(text, position + 1));
      ++position;
      continue;
    }
    const QTextCharFormat format = formatAt(text, position);
    int end = position + 1;
    while (end < length && text.text[end] != u'\n' && formatAt(text, end) == format) {
      ++end;
    }
    cursor.insertText(text.text.mid(position, end - position), format);
    position = end;
  }
  return document;
}

}  // namespace AttributedStringLayout
