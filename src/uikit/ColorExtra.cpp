/*
 * Builds colours from number components and hexadecimal texts. The cached entry point hands the
 * uncached parser to the shared cache; the parser strips the "#", picks a form by the number of
 * characters left and fills four components from it. Only the length can make a text invalid:
 * characters that are no hexadecimal digits merely end the reading of their component.
 */
#include "uikit/ColorExtra.h"

#include "uikit/HexColorCache.h"

namespace {

// Gives -1 for a character that is no hexadecimal digit, which leadingHexValue uses as its stop
// sign.
int hexDigitValue(QChar digit) {
  char16_t code = digit.unicode();
  if (code >= u'0' && code <= u'9') return code - u'0';
  if (code >= u'A' && code <= u'F') return code - u'A' + 10;
  if (code >= u'a' && code <= u'f') return code - u'a' + 10;
  return -1;
}

// The value of the hexadecimal digits at the start of `digits`.
int leadingHexValue(const QString& digits) {
  // "7F" gives 7 * 16 + 15 = 127, "1G" stops after the first digit and gives 1, and "G1" gives 0.
  int value = 0;
  for (QChar digit : digits) {
    int digitValue = hexDigitValue(digit);
    if (digitValue < 0) break;
    value = value * 16 + digitValue;
  }
  return value;
}

// Takes components from 0 to 255 and makes an opaque colour.
QColor colorOfComponents(int red, int green, int blue) {
  return ColorExtra::properColorWithRed(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

}  // namespace

namespace ColorExtra {

InvalidColorValue::InvalidColorValue(const QString& text)
    : std::invalid_argument(QStringLiteral("Color value %1 is invalid.  It should be a hex value of the form "
                                           "#RBG, #ARGB, #RRGGBB, or #RRGGBBAA")
                                .arg(text)
                                .toStdString()) {}

QColorSpace currentColorSpace() {
  return QColorSpace(QColorSpace::SRgb);
}

QColor properColorWithRed(double red, double green, double blue, double alpha) {
  return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                          static_cast<float>(alpha));
}

QColor colorWithHexString(const QString& text) {
  if (text.isNull()) return QColor();
  return HexColorCache::shared().colorFor(text, &colorWithHexStringNotCacheable);
}

QColor colorWithHexStringNotCacheable(const QString& text) {
  if (text.isNull()) return QColor();
  QString digits = text;
  digits.remove(u'#');
  digits = digits.toUpper();
  // Which component each group of digits is, by the number of digits.
  struct Form {
    qsizetype length;
    int digitsPerComponent;
    const char* order;
  };
  static constexpr Form kForms[] = {{3, 1, "RGB"}, {4, 1, "ARGB"}, {6, 2, "RGB"}, {8, 2, "RGBA"}};
  for (const Form& form : kForms) {
    if (digits.size() != form.length) continue;
    // Alpha starts at 1 so that the forms without an alpha digit come out opaque.
    double components[4] = {0, 0, 0, 1.0};  // red, green, blue, alpha
    for (int index = 0; form.order[index] != '\0'; ++index) {
      // The letter picks the slot, so alpha may come first or last. In "8F00" the 8 is alpha, read
      // as 88, or 136 / 255; F sets red to 1, and green and blue are 0.
      int slot = QByteArray("RGBA").indexOf(form.order[index]);
      components[slot] = colorComponentFrom(digits, index * form.digitsPerComponent, form.digitsPerComponent);
    }
    return properColorWithRed(components[0], components[1], components[2], components[3]);
  }
  // Lengths are compared after every "#" is removed, while the message quotes the text as it was
  // given.
  throw InvalidColorValue(text);
}

double colorComponentFrom(const QString& text, int start, int length) {
  QString part = text.mid(start, length);
  // "F" becomes "FF" and so 1.0, where a lone F would give only 15 / 255.
  if (length != 2) part += part;
  return leadingHexValue(part) / 255.0;
}

QColor mainWindowBackground() {
  return QColor(29, 34, 53);
}

QColor commonTextColor() {
  return colorOfComponents(76, 78, 83);
}

QColor welcomeTextColor() {
  return colorOfComponents(76, 78, 84);
}

QColor fileSizeDescriptionLabelsColor() {
  return QColor(95, 97, 102);
}

QColor fullDiskAccessWindowTitleColor() {
  // The text stands for red 63, green 81 and blue 132.
  return colorWithHexString(QStringLiteral("3f5184"));
}

}  // namespace ColorExtra
