/*
 * Settles which font family the windows use, and builds and checks fonts from it. The first lookup
 * registers the bundled font files with Qt, so it has to come after the application object exists.
 * Both family lookups keep their answer in a function-local static, so fonts installed later do
 * not change it while the program runs.
 */
#include "uikit/FontLookup.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace FontLookup {

namespace {

// Where the build puts the copy's files, one a weight.
const QString kNamesFontFolder = QStringLiteral(":/fonts");

QString registerNamesFont() {
  QString family;
  const QDir folder(kNamesFontFolder);
  for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
    // A file Qt cannot load gives the id -1, whose family list is empty, so it is passed over. The
    // loop goes on after a match because each weight has a file of its own to register.
    const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.contains(QStringLiteral(TREVANT_NAMES_FONT_FAMILY))) family = QStringLiteral(TREVANT_NAMES_FONT_FAMILY);
  }
  return family;
}

}  // namespace

QString namesFontFamily() {
  static const QString family = registerNamesFont();
  return family;
}

QString systemFontFamily() {
  static const QString family = [] {
    if (const QString names = namesFontFamily(); !names.isEmpty()) return names;
    // Without the copy, shaping still wins over the x: Inter as installed.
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
  // A size of 0 or less keeps Qt's default size, as setPixelSize does not accept such values.
  if (pixelSize > 0) {
    result.setPixelSize(pixelSize);
  }
  return result;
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
