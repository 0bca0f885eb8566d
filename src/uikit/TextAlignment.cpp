/*
 * Translates paragraph alignments into Qt flags.
 */
#include "uikit/TextAlignment.h"

Qt::Alignment qtAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::left:
      // Without AlignAbsolute, Qt mirrors left and right in right-to-left text.
      return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlignment::center:
      return Qt::AlignHCenter;
    case TextAlignment::right:
      return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlignment::justified:
      return Qt::AlignJustify;
    case TextAlignment::natural:
      break;
  }
  // Natural lands here, as would a value outside the enum.
  return Qt::AlignLeading;
}
