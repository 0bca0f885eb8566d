#pragma once

#include <QSize>
#include <QTextDocument>
#include <optional>

// Measures texts with a layout of its own: the size a text takes when laid
// out in a width (unbounded when none), rounded up to whole points.
class ZVTextViewContainerSizeCalculator {
 public:
  ZVTextViewContainerSizeCalculator();

  QSize sizeOfText(const QTextDocument& text, std::optional<double> width);

 private:
  QTextDocument storage_;
};
