/*
 * Turns a font name or its number, plus a size, into a QFont. The size is rounded to whole pixels,
 * the name's row in a fixed table gives family and weight, and an injected check decides whether
 * that font can be used; if not, the row's fallbacks are tried in order. The helpers for regular,
 * semi-bold and bold text, and the lookup by number, take their fonts from the one shared factory.
 */
#include "appstyle/FontsFactory.h"

#include "uikit/FontLookup.h"

#include <QDebug>
#include <QList>
#include <array>
#include <cmath>

namespace {

using FontName = FontsFactory::FontName;

// Family and weight select the font; the face name is only reported and searched for "bold".
// Fallbacks are listed in the order they are tried.
struct NamedFace {
  const char* faceName;
  const char* family;
  QFont::Weight weight;
  QList<FontName> fallbacks;
};

// Indexed by the FontName number; the system fonts have no face name.
const std::array<NamedFace, 10>& faces() {
  // Row order must follow the FontName numbers, because face() uses the number as index:
  // HelveticaNeueMedium is 5, so it has the sixth row. The array size is also the upper limit in
  // fontNameFromRawValue(), so a new name needs its row and the larger size together.
  static const std::array<NamedFace, 10> table = {{
      {"LucidaGrande", "Lucida Grande", QFont::Normal, {FontName::Helvetica, FontName::system}},
      {"Helvetica", "Helvetica", QFont::Normal, {FontName::system}},
      {"Helvetica-Bold", "Helvetica", QFont::Bold, {FontName::boldSystem}},
      {"HelveticaNeue", "Helvetica Neue", QFont::Normal, {FontName::Helvetica, FontName::system}},
      {"HelveticaNeue-Bold", "Helvetica Neue", QFont::Bold, {FontName::HelveticaBold, FontName::boldSystem}},
      {"HelveticaNeue-Medium", "Helvetica Neue", QFont::Medium, {FontName::HelveticaBold, FontName::systemMedium}},
      {"HelveticaNeue-Light", "Helvetica Neue", QFont::Light, {FontName::HelveticaNeue, FontName::Helvetica, FontName::system}},
      {"", "", QFont::Normal, {}},
      {"", "", QFont::Medium, {}},
      {"", "", QFont::Bold, {}},
  }};
  return table;
}

const NamedFace& face(FontName name) {
  return faces()[static_cast<size_t>(name)];
}

bool isSystemName(FontName name) {
  return name == FontName::system || name == FontName::systemMedium || name == FontName::boldSystem;
}

// Halves round away from zero: 12.5 becomes 13, while 12.4 becomes 12.
int pixelSizeOf(double size) {
  return static_cast<int>(std::lround(size));
}

}  // namespace

// font() calls the check on every request, so it must hold something callable; an empty
// std::function would throw.
FontsFactory::FontsFactory(FontExists fontExists) : fontExists_(std::move(fontExists)) {}

FontsFactory& FontsFactory::shared() {
  static FontsFactory factory(&FontLookup::exists);
  return factory;
}

// Numbers 0 to 9 pass, -1 and 10 give nothing. This keeps the unchecked index in face() inside the
// table.
std::optional<FontsFactory::FontName> FontsFactory::fontNameFromRawValue(int rawValue) {
  if (rawValue < 0 || rawValue >= static_cast<int>(faces().size())) {
    return std::nullopt;
  }
  return static_cast<FontName>(rawValue);
}

QString FontsFactory::faceName(FontName name) {
  return QString::fromLatin1(face(name).faceName);
}

QFont FontsFactory::font(FontName name, double size) const {
  const int pixelSize = pixelSizeOf(size);
  const QFont requested = requestedFont(name, pixelSize);
  if (fontExists_(requested)) {
    return requested;
  }
  for (FontName fallback : face(name).fallbacks) {
    if (auto found = fallbackFont(fallback, pixelSize)) {
      return *found;
    }
  }
  // Reached only when the chain gave nothing. That can happen to HelveticaNeueMedium, whose last
  // fallback, systemMedium, has to pass the check, and to the system names, which have no chain.
  const bool boldName = !isSystemName(name) && faceName(name).contains(QLatin1String("bold"), Qt::CaseInsensitive);
  return FontLookup::systemFont(pixelSize, boldName ? QFont::Bold : QFont::Normal);
}

// Builds the font without asking whether it is installed; that is left to the callers. System
// names have no family to look up, so they take their own path.
QFont FontsFactory::requestedFont(FontName name, int pixelSize) const {
  const NamedFace& named = face(name);
  if (isSystemName(name)) {
    return FontLookup::systemFont(pixelSize, named.weight);
  }
  return FontLookup::font(QString::fromLatin1(named.family), named.weight, pixelSize);
}

// The plain and bold system fonts are taken as they are; every other
// fallback only when it is installed. A fallback's own chain is not followed.
std::optional<QFont> FontsFactory::fallbackFont(FontName fallback, int pixelSize) const {
  const QFont candidate = requestedFont(fallback, pixelSize);
  // systemMedium is not exempt here, so it is checked like a named font.
  if (fallback == FontName::system || fallback == FontName::boldSystem || fontExists_(candidate)) {
    return candidate;
  }
  return std::nullopt;
}

QFont FontsFactory::fontWithName(int rawName, double size) {
  const auto name = fontNameFromRawValue(rawName);
  if (!name) {
    qWarning() << "FontsFactory: unknown font number" << rawName << "- using the system font";
    return FontLookup::systemFont(pixelSizeOf(size));
  }
  return shared().font(*name, size);
}

QFont FontsFactory::regularFontWithSize(double size) {
  return shared().font(FontName::HelveticaNeue, size);
}

// Semi-bold is the medium face: the table has no weight between medium and bold.
QFont FontsFactory::semiBoldFontWithSize(double size) {
  return shared().font(FontName::HelveticaNeueMedium, size);
}

QFont FontsFactory::boldFontWithSize(double size) {
  return shared().font(FontName::HelveticaNeueBold, size);
}
