#include "shell/CSTreeControllerLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

QString text(const char* key) {
  return StringsBundle::tableText(CSTreeControllerLocalizable::kTable, CSTreeControllerLocalizable::englishTexts(), key);
}

// A text whose "%@" stands for a path.
QString withPath(const char* key, const QString& path) { return text(key).replace(QStringLiteral("%@"), path); }

}  // namespace

const std::vector<std::pair<QString, QString>>& CSTreeControllerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("CannotScanTheFolderYesBtn"), QStringLiteral("Yes")},
      {QStringLiteral("CannotScanTheFolderNoBtn"), QStringLiteral("No")},
      {QStringLiteral("CannotScanTheFolderM"), QStringLiteral("Cannot scan the folder")},
      {QStringLiteral("CannotScanTheFolderI"),
       QStringLiteral("The folder \"%@\" does not exist.\nWould you like to remove it from the Favorites list?")},
      {QStringLiteral("CannotReadTheFolderOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("CannotReadTheFolderI"),
       QStringLiteral("You have no permission to read the folder \"%@\", so nothing in it was scanned.")},
  };
  return texts;
}

QString CSTreeControllerLocalizable::cannotScanTheFolderYesBtn() { return text("CannotScanTheFolderYesBtn"); }
QString CSTreeControllerLocalizable::cannotScanTheFolderNoBtn() { return text("CannotScanTheFolderNoBtn"); }
QString CSTreeControllerLocalizable::cannotScanTheFolderM() { return text("CannotScanTheFolderM"); }

QString CSTreeControllerLocalizable::cannotScanTheFolderIForPath(const QString& path) {
  return withPath("CannotScanTheFolderI", path);
}

QString CSTreeControllerLocalizable::cannotReadTheFolderOkBtn() { return text("CannotReadTheFolderOkBtn"); }

QString CSTreeControllerLocalizable::cannotReadTheFolderIForPath(const QString& path) {
  return withPath("CannotReadTheFolderI", path);
}
