#pragma once

#include <QFont>
#include <functional>
#include <optional>

// Fonts of the older screens, asked for by name. A named font that is not
// installed falls back along a fixed chain that always ends in a system font.
class FontsFactory {
 public:
  enum class FontName {
    LucidaGrande = 0,
    Helvetica = 1,
    HelveticaBold = 2,
    HelveticaNeue = 3,
    HelveticaNeueBold = 4,
    HelveticaNeueMedium = 5,
    HelveticaNeueLight = 6,
    system = 7,
    systemMedium = 8,
    boldSystem = 9,
  };

  // Answers whether a font is really installed.
  using FontExists = std::function<bool(const QFont&)>;

  explicit FontsFactory(FontExists fontExists);
  static FontsFactory& shared();

  static std::optional<FontName> fontNameFromRawValue(int rawValue);
  // The face name the design asks for ("HelveticaNeue-Medium"); empty for
  // the system fonts.
  static QString faceName(FontName name);

  QFont font(FontName name, double size) const;

  static QFont fontWithName(int rawName, double size);
  static QFont regularFontWithSize(double size);
  static QFont semiBoldFontWithSize(double size);
  static QFont boldFontWithSize(double size);

 private:
  QFont requestedFont(FontName name, int pixelSize) const;
  std::optional<QFont> fallbackFont(FontName fallback, int pixelSize) const;

  FontExists fontExists_;
};
