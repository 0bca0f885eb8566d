#include "uikit/FontLookup.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace FontLookup {

QString systemFontFamily() {
  static const QString family = [] {
    const QString inter = QStringLiteral("Inter");
    if (QFontDatabase::families().contains(inter)) {
      return inter;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont systemFont(int pixelSize, QFont::Weight weight) {
  return font(systemFontFamily(), weight, pixelSize);
}

QFont font(const QString& family, QFont::Weight weight, int pixelSize) {
  QFont result(family);
  result.setWeight(weight);
  if (pixelSize > 0) {
    result.setPixelSize(pixelSize);
  }
  return drawingCharactersAsWritten(result);
}

QFont drawingCharactersAsWritten(QFont font) {
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

bool exists(const QFont& font) {
  const QFontInfo matched(font);
  return matched.family().compare(font.family(), Qt::CaseInsensitive) == 0 &&
         matched.weight() == font.weight();
}

bool isSystemFont(const QFont& font) {
  return font.family() == systemFontFamily();
}

}  // namespace FontLookup
