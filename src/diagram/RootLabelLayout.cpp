/*
 * Fits a text into a square box, first as one line in a shrinking font, then wrapped and, if
 * needed, cut with an ellipsis. The constructor does all the work and calls wrapLines with the
 * last font it tried, so the results are fixed once the object exists.
 */
#include "diagram/RootLabelLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "uikit/QXFont.h"

namespace {

constexpr double kLargestSize = 18.0;
constexpr double kSmallestSizeBeforeWrapping = 9.0;

}  // namespace

RootLabelLayout::RootLabelLayout(const QString& text, double box) {
  fontSize_ = kLargestSize;
  font_ = QXFont::QXFontWithSize(fontSize_);
  double width = QFontMetricsF(font_).horizontalAdvance(text);
  if (width >= box - 2.0) {
    // Tries 17, 16 and so on. The smallest one-line size is 9: when that is too wide the loop ends
    // at 8, and 8 goes to wrapLines whatever its width.
    do {
      fontSize_ -= 1.0;
      font_ = QXFont::QXFontWithSize(fontSize_);
      width = QFontMetricsF(font_).horizontalAdvance(text);
    } while (width >= box - 2.0 && fontSize_ >= kSmallestSizeBeforeWrapping);
  }
  if (fontSize_ < kSmallestSizeBeforeWrapping) {
    wrapLines(text, box);
    return;
  }
  lines_ = {text};
  size_ = QSizeF(std::min(width, box), QFontMetricsF(font_).height());
}

void RootLabelLayout::wrapLines(const QString& text, double box) {
  wraps_ = true;
  const QFontMetricsF metrics(font_);
  QTextLayout layout(text, font_);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QList<QPair<int, int>> ranges;
  double widest = 0.0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(box);
    ranges.append({line.textStart(), line.textLength()});
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  const double lineHeight = metrics.height();
  // A box of 70 with lines of 15 holds 4; at least one line is kept even in a lower box.
  const int fitting = std::max(1, static_cast<int>(std::floor(box / lineHeight)));
  if (ranges.size() > fitting) {
    truncated_ = true;
    ranges.resize(fitting);
  }
  for (int index = 0; index < ranges.size(); ++index) {
    const bool last = truncated_ && index == ranges.size() - 1;
    // The last visible line takes all the remaining text, not just its own range, so elidedText
    // finds it too wide and adds the ellipsis.
    const QString piece = last ? text.mid(ranges[index].first) : text.mid(ranges[index].first, ranges[index].second);
    lines_.append(last ? metrics.elidedText(piece, Qt::ElideRight, box) : piece.trimmed());
  }
  size_ = QSizeF(std::min(widest, box), lineHeight * lines_.size());
}
