#pragma once

#include <QColor>
#include <QColorSpace>
#include <QString>
#include <stdexcept>

// Colours from components and hexadecimal texts, and the application's few
// fixed colours.
namespace ColorExtra {

// Raised for a hexadecimal text of a length no colour form has. The constant
// colour texts of the application never raise it.
class InvalidColorValue : public std::invalid_argument {
 public:
  explicit InvalidColorValue(const QString& text);
  static const char* name() { return "Invalid color value"; }
};

// The colour space every colour made from components is in: sRGB.
QColorSpace currentColorSpace();
// Components from 0 to 1.
QColor properColorWithRed(double red, double green, double blue, double alpha);

// The colour of a hexadecimal text, any "#" ignored, digits of either case:
// RGB, ARGB (alpha first), RRGGBB, or RRGGBBAA (alpha last); a single digit
// stands for itself written twice. Answers are cached by the exact text.
// A null text gives an invalid colour; a text of another length raises
// InvalidColorValue.
QColor colorWithHexString(const QString& text);
// The same without the cache.
QColor colorWithHexStringNotCacheable(const QString& text);
// One component from 0 to 1: the `length` characters at `start`, written
// twice unless there are two, read as hexadecimal up to the first character
// that is no hexadecimal digit (none gives 0).
double colorComponentFrom(const QString& text, int start, int length);

QColor mainWindowBackground();
QColor commonTextColor();
QColor welcomeTextColor();
QColor fileSizeDescriptionLabelsColor();
QColor fullDiskAccessWindowTitleColor();

}  // namespace ColorExtra
