/*
 * Hands out the titles of file context menu entries as ready QStrings. Each title method passes
 * its own key to StringsBundle::text, with this class as the template argument so that the bundle
 * can tell which table and which English texts apply. Those texts sit in one table here, keyed by
 * the same strings. Methods and table meet only through string literals, so a key changed in one
 * place must be changed in the other; the compiler does not notice a mismatch.
 */
#include "diagram/FileContextMenuContrtollerLocalizable.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls rebuild nothing. Since C++11 the initialisation of such a local
// static is also guarded when several threads arrive at once.
const StringsBundle::EnglishTexts& FileContextMenuContrtollerLocalizable::englishTexts() {
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("ScanMenuItemTitle"), QStringLiteral("Scan")},
      {QStringLiteral("GoToFolderMenuItemTitle"), QStringLiteral("Go to Folder")},
      {QStringLiteral("SelectMenuItemTitle"), QStringLiteral("Select")},
      {QStringLiteral("DeselectMenuItemTitle"), QStringLiteral("Deselect")},
      {QStringLiteral("ShowInFinderMenuItemTitle"), QStringLiteral("Show in File Manager")},
      {QStringLiteral("GetInformationMenuItemTitle"), QStringLiteral("Properties")},
      {QStringLiteral("QuickLookMenuItemTitle"), QStringLiteral("Preview")},
      {QStringLiteral("QuickRemoveMenuItemTitle"), QStringLiteral("Quick Remove")},
      {QStringLiteral("MoveToFolderMenuItemTitle"), QStringLiteral("Move to Folder...")},
      {QStringLiteral("CopyFolderMenuItemTitle"), QStringLiteral("Copy to Folder...")},
      {QStringLiteral("AddToFavoriteMenuItemTitle"), QStringLiteral("Add Folder to Favorites")},
      {QStringLiteral("RemoveFromFavoriteMenuItemTitle"), QStringLiteral("Remove Folder from Favorites")},
      {QStringLiteral("GoToParentMenuItemTitle"), QStringLiteral("Go to Parent Folder")},
      {QStringLiteral("GoToRootMenuItemTitle"), QStringLiteral("Go to Root Folder")},
      {QStringLiteral("FreeUpPurgeableSpaceMenuItemTitle"), QStringLiteral("Free Up Purgeable Space")},
      {QStringLiteral("ReadHowToManagePurgeableSpaceMenuItemTitle"),
       QStringLiteral("Read how to manage Purgeable Space")},
  };
  return texts;
}

// A key is the method's name with its first letter in upper case: scanMenuItemTitle asks for
// ScanMenuItemTitle, whose English text is Scan. Nothing is kept here, so each call asks the
// bundle again.
QString FileContextMenuContrtollerLocalizable::scanMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("ScanMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::goToFolderMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("GoToFolderMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::selectMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("SelectMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::deselectMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("DeselectMenuItemTitle"); }
// The key names Finder while the English text reads Show in File Manager: keys are identifiers, so
// a wording can change without touching the key.
QString FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("ShowInFinderMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::getInformationMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("GetInformationMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::quickLookMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("QuickLookMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::quickRemoveMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("QuickRemoveMenuItemTitle"); }
// The three dots belong to the English text itself, so callers need not append them.
QString FileContextMenuContrtollerLocalizable::moveToFolderMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("MoveToFolderMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::copyFolderMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("CopyFolderMenuItemTitle"); }
// Add and remove are separate titles; which of them fits a folder must be settled by the caller,
// as no state is consulted here.
QString FileContextMenuContrtollerLocalizable::addToFavoriteMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("AddToFavoriteMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::removeFromFavoriteMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("RemoveFromFavoriteMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::goToParentMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("GoToParentMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::goToRootMenuItemTitle() { return StringsBundle::text<FileContextMenuContrtollerLocalizable>("GoToRootMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::freeUpPurgeableSpaceMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("FreeUpPurgeableSpaceMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::readHowToManagePurgeableSpaceMenuItemTitle() {
  return StringsBundle::text<FileContextMenuContrtollerLocalizable>("ReadHowToManagePurgeableSpaceMenuItemTitle");
}
