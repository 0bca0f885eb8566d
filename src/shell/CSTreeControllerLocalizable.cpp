#include "shell/CSTreeControllerLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

QString text(const char* key) {
  return StringsBundle::tableText(CSTreeControllerLocalizable::kTable, CSTreeControllerLocalizable::englishTexts(), key);
}

// The table's format with its one "%@" filled.
QString filled(const char* key, const QString& value) { return StringsBundle::filledFormat(text(key), {value}); }

}  // namespace

const std::vector<std::pair<QString, QString>>& CSTreeControllerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("CannotScanTheFolderYesBtn"), QStringLiteral("Yes")},
      {QStringLiteral("CannotScanTheFolderNoBtn"), QStringLiteral("No")},
      {QStringLiteral("CannotScanTheFolderM"), QStringLiteral("Cannot scan the folder")},
      {QStringLiteral("CannotScanTheFolderI"),
       QStringLiteral("The folder \"%@\" does not exist.\nWould you like to remove it from the Favorites list?")},
      {QStringLiteral("ProgressUpdatesCount"), QStringLiteral("Progress updates: %@")},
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
  return filled("CannotScanTheFolderI", path);
}

QString CSTreeControllerLocalizable::progressUpdatesCount(int count) {
  return filled("ProgressUpdatesCount", QString::number(count));
}

QString CSTreeControllerLocalizable::cannotReadTheFolderOkBtn() { return text("CannotReadTheFolderOkBtn"); }

QString CSTreeControllerLocalizable::cannotReadTheFolderIForPath(const QString& path) {
  return filled("CannotReadTheFolderI", path);
}
