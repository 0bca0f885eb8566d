/*
 * Supplies the titles that MainMenuController puts on its menu items. Each accessor looks up one
 * fixed key through StringsBundle, with this class as the template argument in place of a table
 * passed by hand. The English texts are listed once, as pairs of key and text, in a table built on
 * first use.
 */
#include "shell/MainMenuControllerLocalizable.h"

#include "runtime/StringsBundle.h"

namespace {

// The single character U+2026, not three full stops. The table below reads it when first built, so
// it must be constructed by then; calls made once main() is running meet that.
const QString kEllipsis = QString(QChar(0x2026));

}  // namespace

// Each key here is repeated as a string in an accessor below, so rename both together. Titles
// ending in three full stops sit beside two that use kEllipsis; the endings are part of the text,
// and callers add nothing.
const std::vector<std::pair<QString, QString>>& MainMenuControllerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      // The top menu item.
      {QStringLiteral("Selected"), QStringLiteral("Selected")},
      {QStringLiteral("Scan"), QStringLiteral("Scan")},
      {QStringLiteral("ScanCustomFolder"), QStringLiteral("Scan Custom Folder...")},
      {QStringLiteral("AddFolderToFavorites"), QStringLiteral("Add Folder to Favorites")},
      {QStringLiteral("RemoveFolderFromFavorites"), QStringLiteral("Remove Folder from Favorites")},
      {QStringLiteral("FoldersOutline"), QStringLiteral("Folders Outline")},
      {QStringLiteral("BiggestFiles"), QStringLiteral("Biggest Files")},
      {QStringLiteral("GoToParentFolder"), QStringLiteral("Go to Parent Folder")},
      {QStringLiteral("GoToRootFolder"), QStringLiteral("Go to Root Folder")},
      {QStringLiteral("Remove"), QStringLiteral("Remove")},
      {QStringLiteral("MoveToFolder"), QStringLiteral("Move to Folder...")},
      {QStringLiteral("CopyToFolder"), QStringLiteral("Copy to Folder...")},
      {QStringLiteral("DeselectAll"), QStringLiteral("Deselect All")},
      {QStringLiteral("Preferences"), QStringLiteral("Preferences") + kEllipsis},
      {QStringLiteral("Settings"), QStringLiteral("Settings") + kEllipsis},
  };
  // The table is static, so the reference outlives the call.
  return texts;
}

// The key names the text within this class's table, and the result is returned by value.
QString MainMenuControllerLocalizable::selected() {
  return StringsBundle::text<MainMenuControllerLocalizable>("Selected");
}
QString MainMenuControllerLocalizable::scan() { return StringsBundle::text<MainMenuControllerLocalizable>("Scan"); }
QString MainMenuControllerLocalizable::scanCustomFolder() {
  return StringsBundle::text<MainMenuControllerLocalizable>("ScanCustomFolder");
}
QString MainMenuControllerLocalizable::addFolderToFavorites() {
  return StringsBundle::text<MainMenuControllerLocalizable>("AddFolderToFavorites");
}
QString MainMenuControllerLocalizable::removeFolderFromFavorites() {
  return StringsBundle::text<MainMenuControllerLocalizable>("RemoveFolderFromFavorites");
}
QString MainMenuControllerLocalizable::foldersOutline() {
  return StringsBundle::text<MainMenuControllerLocalizable>("FoldersOutline");
}
QString MainMenuControllerLocalizable::biggestFiles() {
  return StringsBundle::text<MainMenuControllerLocalizable>("BiggestFiles");
}
QString MainMenuControllerLocalizable::goToParentFolder() {
  return StringsBundle::text<MainMenuControllerLocalizable>("GoToParentFolder");
}
QString MainMenuControllerLocalizable::goToRootFolder() {
  return StringsBundle::text<MainMenuControllerLocalizable>("GoToRootFolder");
}
// A key of its own, separate from "RemoveFolderFromFavorites", so either title can change without
// the other.
QString MainMenuControllerLocalizable::remove() { return StringsBundle::text<MainMenuControllerLocalizable>("Remove"); }
QString MainMenuControllerLocalizable::moveToFolder() {
  return StringsBundle::text<MainMenuControllerLocalizable>("MoveToFolder");
}
QString MainMenuControllerLocalizable::copyToFolder() {
  return StringsBundle::text<MainMenuControllerLocalizable>("CopyToFolder");
}
QString MainMenuControllerLocalizable::deselectAll() {
  return StringsBundle::text<MainMenuControllerLocalizable>("DeselectAll");
}
// This and settings() title the same menu item; MainMenuController::preferencesTitle picks one of
// them by the system version, so both keys have to stay.
QString MainMenuControllerLocalizable::preferences() {
  return StringsBundle::text<MainMenuControllerLocalizable>("Preferences");
}
QString MainMenuControllerLocalizable::settings() {
  return StringsBundle::text<MainMenuControllerLocalizable>("Settings");
}
