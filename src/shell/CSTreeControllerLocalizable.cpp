#include "shell/CSTreeControllerLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

QString text(const char* key) {
  return StringsBundle::tableText(CSTreeControllerLocalizable::kTable, CSTreeControllerLocalizable::englishTexts(), key);
}

}  // namespace

const std::vector<std::pair<QString, QString>>& CSTreeControllerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("CannotScanTheFolderYesBtn"), QStringLiteral("Yes")},
      {QStringLiteral("CannotScanTheFolderNoBtn"), QStringLiteral("No")},
      {QStringLiteral("CannotScanTheFolderM"), QStringLiteral("Cannot scan the folder")},
      {QStringLiteral("CannotScanTheFolderI"),
       QStringLiteral("The folder \"%@\" does not exist.\nWould you like to remove it from the Favorites list?")},
  };
  return texts;
}

QString CSTreeControllerLocalizable::cannotScanTheFolderYesBtn() { return text("CannotScanTheFolderYesBtn"); }
QString CSTreeControllerLocalizable::cannotScanTheFolderNoBtn() { return text("CannotScanTheFolderNoBtn"); }
QString CSTreeControllerLocalizable::cannotScanTheFolderM() { return text("CannotScanTheFolderM"); }

QString CSTreeControllerLocalizable::cannotScanTheFolderIForPath(const QString& path) {
  QString format = text("CannotScanTheFolderI");
  return format.replace(QStringLiteral("%@"), path);
}
