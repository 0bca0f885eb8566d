/*
 * Turns the family, weight and size of a design text style into a QFont, with the system font as
 * the fallback.
 */
#include "appstyle/TextStyleData.h"

#include "uikit/FontLookup.h"

#include <array>
#include <cmath>

// The weight's number is the index into the table, so the entries must keep the enum's order:
// regular is 2 and picks QFont::Normal.
QFont::Weight qtFontWeight(FigmaFontWeight weight) {
  static constexpr std::array<QFont::Weight, 6> weights = {
      QFont::Medium,
      QFont::Bold,
      QFont::Normal,
      QFont::Light,
      QFont::DemiBold,
      QFont::ExtraBold,
  };
  return weights[static_cast<size_t>(weight)];
}

TextStyleData::TextStyleData(QString name, FigmaFontWeight weight, double size,
                             std::optional<float> kern, std::optional<double> lineHeight)
    : name_(std::move(name)), weight_(weight), size_(size), kern_(kern), lineHeight_(lineHeight) {}

QFont TextStyleData::font() const {
  return resolveFont(name_, weight_, size_);
}

QFont TextStyleData::resolveFont(const QString& name, FigmaFontWeight weight, double size) {
  // Halves round away from zero, so 12.5 becomes 13.
  const int pixelSize = static_cast<int>(std::lround(size));
  // Each extra family counts in one weight only: Azeret Mono in bold goes straight to the system
  // font.
  const bool namedExtraFamily = (name == QLatin1String("Azeret Mono") && weight == FigmaFontWeight::medium) ||
                                (name == QLatin1String("Public Sans") && weight == FigmaFontWeight::bold);
  if (namedExtraFamily) {
    const QFont named = FontLookup::font(name, qtFontWeight(weight), pixelSize);
    if (FontLookup::exists(named)) {
      return named;
    }
  }
  return FontLookup::systemFont(pixelSize, qtFontWeight(weight));
}
