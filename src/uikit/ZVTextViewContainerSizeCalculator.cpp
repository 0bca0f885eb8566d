/*
 * Measures a text by loading it into a private document, reused between calls, and reading back
 * its laid-out size.
 */
#include "uikit/ZVTextViewContainerSizeCalculator.h"

#include <QAbstractTextDocumentLayout>
#include <cmath>
#include <memory>

ZVTextViewContainerSizeCalculator::ZVTextViewContainerSizeCalculator() { storage_.setDocumentMargin(0); }

QSize ZVTextViewContainerSizeCalculator::sizeOfText(const QTextDocument& text, std::optional<double> width) {
  // A copy of the text, so that measuring never disturbs the shown one.
  const std::unique_ptr<QTextDocument> copy(text.clone());
  storage_.setDefaultFont(text.defaultFont());
  storage_.setDefaultTextOption(text.defaultTextOption());
  storage_.setHtml(copy->toHtml());
  // A text width of -1 means no limit in QTextDocument.
  storage_.setTextWidth(width.value_or(-1));
  // In a width of 100, a text needing 40.2 reports 41 after rounding up, and an unbreakable word
  // of 130 reports 100.
  const double usedWidth = width ? std::min(storage_.idealWidth(), *width) : storage_.idealWidth();
  const double usedHeight = storage_.documentLayout()->documentSize().height();
  return {static_cast<int>(std::ceil(usedWidth)), static_cast<int>(std::ceil(usedHeight))};
}
