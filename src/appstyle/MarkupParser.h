#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A stretch of a markup text's visible characters and the tags open around
// it, outermost first.
struct MarkupSegment {
  QString text;
  QStringList openTags;

  bool operator==(const MarkupSegment&) const = default;
};

// Reads light markup: "<name>" opens a tag, "</name>" closes it, "<br>" is a
// line break, "&amp;" and "&lt;" stand for "&" and "<". Anything else,
// including a "<" that does not form a tag, is text. Tags never show: an end
// tag without its start tag is dropped, a tag left open runs to the end.
class MarkupParser {
 public:
  static QList<MarkupSegment> parse(const QString& markup);
};
