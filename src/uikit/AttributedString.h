#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

// A text with styled ranges: what a label, button or alert draws. `formats`
// holds character formats over ranges of `text`; text outside every range is
// drawn in the widget's own font and colour.
struct AttributedString {
  QString text;
  QList<QTextLayout::FormatRange> formats;

  friend bool operator==(const AttributedString& left, const AttributedString& right) {
    return left.text == right.text && left.formats == right.formats;
  }
};
