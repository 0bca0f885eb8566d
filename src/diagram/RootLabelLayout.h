#pragma once

#include <QFont>
#include <QSizeF>
#include <QStringList>

// The root's name fitted into the square inscribed in the root disc: one
// line at 18 pixels, shrunk down to 8 when too wide; still too wide, it wraps;
// taller than the box, its last visible line ends with an ellipsis.
class RootLabelLayout {
 public:
  RootLabelLayout(const QString& text, double box);

  const QFont& font() const { return font_; }
  double fontSize() const { return fontSize_; }
  // The lines to draw, top to bottom.
  const QStringList& lines() const { return lines_; }
  bool wraps() const { return wraps_; }
  bool truncated() const { return truncated_; }
  // The size of the text block, centred on the diagram's centre.
  QSizeF size() const { return size_; }

 private:
  void wrapLines(const QString& text, double box);

  QFont font_;
  double fontSize_ = 18.0;
  QStringList lines_;
  bool wraps_ = false;
  bool truncated_ = false;
  QSizeF size_;
};
