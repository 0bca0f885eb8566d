/*
 * Splits markup into stretches of visible text, each with the tags open around it. One pass from
 * left to right decodes the two entities, hands tags to a builder and adds everything else as
 * text. The builder closes the current stretch whenever the list of open tags is about to change,
 * so a stretch has one list throughout.
 */
#include "appstyle/MarkupParser.h"

#include <optional>

namespace {

// Compared with its case, so "BR" is an ordinary tag. It is never opened, which is why a closing
// one is simply dropped.
const QString kLineBreakTag = QStringLiteral("br");

struct Tag {
  QString name;
  bool closing = false;
  qsizetype length = 0;  // characters from "<" to ">" inclusive
};

bool isNameStart(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(QChar c) {
  return isNameStart(c) || (c >= u'0' && c <= u'9');
}

// The tag that starts at `markup[start]` (a "<"), or nothing when the
// characters there do not form one.
std::optional<Tag> readTag(const QString& markup, qsizetype start) {
  qsizetype position = start + 1;
  Tag tag;
  if (position < markup.size() && markup[position] == u'/') {
    tag.closing = true;
    ++position;
  }
  const qsizetype nameStart = position;
  if (position >= markup.size() || !isNameStart(markup[position])) {
    return std::nullopt;
  }
  while (position < markup.size() && isNameChar(markup[position])) {
    ++position;
  }
  // The name must be followed directly by ">", so a tag with attributes, spaces or a trailing
  // slash stays text.
  if (position >= markup.size() || markup[position] != u'>') {
    return std::nullopt;
  }
  tag.name = markup.mid(nameStart, position - nameStart);
  // For "</b>" the position is 3 past the start, which gives a length of 4.
  tag.length = position + 1 - start;
  return tag;
}

class SegmentBuilder {
 public:
  void appendText(QChar c) { current_.text += c; }

  void open(const QString& name) {
    flush();
    current_.openTags.append(name);
  }

  // Closes the innermost open tag of that name and leaves the others open, even those opened
  // inside it. With a and then b open, closing a leaves b in force.
  void close(const QString& name) {
    const qsizetype index = current_.openTags.lastIndexOf(name);
    if (index < 0) {
      return;
    }
    flush();
    current_.openTags.removeAt(index);
  }

  QList<MarkupSegment> finish() {
    flush();
    return std::move(segments_);
  }

 private:
  // Must run before the open tags change, because the collected text belongs to the old list.
  // Empty text makes no segment, so a tag pair with nothing inside leaves no trace.
  void flush() {
    if (!current_.text.isEmpty()) {
      segments_.append(current_);
      current_.text.clear();
    }
  }

  MarkupSegment current_;
  QList<MarkupSegment> segments_;
};

}  // namespace

QList<MarkupSegment> MarkupParser::parse(const QString& markup) {
  static const QString amp = QStringLiteral("&amp;");
  static const QString lt = QStringLiteral("&lt;");
  SegmentBuilder builder;
  qsizetype position = 0;
  while (position < markup.size()) {
    const QChar c = markup[position];
    if (c == u'&' && QStringView(markup).mid(position).startsWith(amp)) {
      builder.appendText(u'&');
      // Skips the whole entity, so its result is not read again: "&amp;lt;" comes out as the four
      // characters "&lt;", not as "<".
      position += amp.size();
    } else if (c == u'&' && QStringView(markup).mid(position).startsWith(lt)) {
      builder.appendText(u'<');
      position += lt.size();
    } else if (const auto tag = c == u'<' ? readTag(markup, position) : std::nullopt) {
      if (tag->closing) {
        builder.close(tag->name);
      } else if (tag->name == kLineBreakTag) {
        builder.appendText(u'\n');
      } else {
        builder.open(tag->name);
      }
      position += tag->length;
    } else {
      builder.appendText(c);
      ++position;
    }
  }
  return builder.finish();
}
