/*
 * Supplies the controller's alert and status texts. Each accessor asks StringsBundle for a text by
 * key, naming this class as the template argument, and those with values to insert go through
 * filledText. The keys are plain strings repeated in the accessors and in the English table, so
 * the compiler does not notice when the two drift apart: rename a key in both places.
 */
#include "shell/CSTreeControllerLocalizable.h"

#include "runtime/StringsBundle.h"

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The vector itself does not reject a repeated key, so keep each key unique.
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
      {QStringLiteral("CannotScanTheGivenFolderI"), QStringLiteral("The folder \"%@\" cannot be scanned: %@.")},
      {QStringLiteral("VolumeNotAnsweringI"),
       QStringLiteral("The disk \"%@\" does not answer, so it cannot be scanned now. Try again once it answers.")},
      {QStringLiteral("OneFolderNotRead"), QStringLiteral("1 folder could not be read")},
      {QStringLiteral("FoldersNotReadCount"), QStringLiteral("%@ folders could not be read")},
      {QStringLiteral("SettingsNotSavedM"), QStringLiteral("The settings cannot be saved")},
      {QStringLiteral("SettingsNotSavedI"),
       QStringLiteral("The settings file \"%@\" could not be saved: %@.\nThe favorite and recent folders added "
                      "now will be lost when you quit.")},
  };
  return texts;
}

// The missing-folder alert adds this button first, and the controller takes the first button as
// consent to remove the folder from the favorites. A new wording must still mean consent.
QString CSTreeControllerLocalizable::cannotScanTheFolderYesBtn() {
  return StringsBundle::text<CSTreeControllerLocalizable>("CannotScanTheFolderYesBtn");
}
QString CSTreeControllerLocalizable::cannotScanTheFolderNoBtn() {
  return StringsBundle::text<CSTreeControllerLocalizable>("CannotScanTheFolderNoBtn");
}
QString CSTreeControllerLocalizable::cannotScanTheFolderM() {
  return StringsBundle::text<CSTreeControllerLocalizable>("CannotScanTheFolderM");
}

QString CSTreeControllerLocalizable::cannotScanTheFolderIForPath(const QString& path) {
  return StringsBundle::filledText<CSTreeControllerLocalizable>("CannotScanTheFolderI", {path});
}

QString CSTreeControllerLocalizable::progressUpdatesCount(int count) {
  return StringsBundle::filledText<CSTreeControllerLocalizable>("ProgressUpdatesCount", {QString::number(count)});
}

// The unanswering-volume and unsaved-settings alerts use this button too, so a new wording shows
// there as well.
QString CSTreeControllerLocalizable::cannotReadTheFolderOkBtn() {
  return StringsBundle::text<CSTreeControllerLocalizable>("CannotReadTheFolderOkBtn");
}

// The values are listed in the order of the English placeholders: the path, then the reason.
QString CSTreeControllerLocalizable::cannotScanTheGivenFolderIForPath(const QString& path, const QString& reason) {
  return StringsBundle::filledText<CSTreeControllerLocalizable>("CannotScanTheGivenFolderI", {path, reason});
}

QString CSTreeControllerLocalizable::volumeNotAnsweringIForPath(const QString& path) {
  return StringsBundle::filledText<CSTreeControllerLocalizable>("VolumeNotAnsweringI", {path});
}

QString CSTreeControllerLocalizable::cannotReadTheFolderIForPath(const QString& path) {
  return StringsBundle::filledText<CSTreeControllerLocalizable>("CannotReadTheFolderI", {path});
}

QString CSTreeControllerLocalizable::settingsNotSavedM() {
  return StringsBundle::text<CSTreeControllerLocalizable>("SettingsNotSavedM");
}

QString CSTreeControllerLocalizable::settingsNotSavedIForFile(const QString& file, const QString& reason) {
  return StringsBundle::filledText<CSTreeControllerLocalizable>("SettingsNotSavedI", {file, reason});
}

// One folder has its own sentence without a placeholder, as the plural would read wrongly: 1 gives
// "1 folder could not be read", 3 gives "3 folders could not be read". Zero would take the plural,
// but the controller clears the status text instead of asking for it.
QString CSTreeControllerLocalizable::foldersNotReadCount(int count) {
  if (count == 1) return StringsBundle::text<CSTreeControllerLocalizable>("OneFolderNotRead");
  return StringsBundle::filledText<CSTreeControllerLocalizable>("FoldersNotReadCount", {QString::number(count)});
}
