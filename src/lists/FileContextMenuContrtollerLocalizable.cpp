/*
 * Supplies the context menu titles by key from one string table. Each title method passes its key
 * to text(), which hands StringsBundle the table name, the English texts and that key. The keys
 * are plain strings matched at run time, so a key must be spelled the same in the method and in
 * englishTexts(); the compiler does not notice a difference.
 */
#include "lists/FileContextMenuContrtollerLocalizable.h"

namespace {

// Keeps the table name and the English texts in one place, so a title method can differ only in
// its key. Nothing is stored here: each call looks the title up again.
QString text(const char* key) {
  return StringsBundle::tableText(FileContextMenuContrtollerLocalizable::kTable,
                                  FileContextMenuContrtollerLocalizable::englishTexts(), key);
}

}  // namespace

const StringsBundle::EnglishTexts& FileContextMenuContrtollerLocalizable::englishTexts() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid for callers. Initialization of a local static is thread-safe, and building on
  // demand avoids depending on the order in which other static objects are set up.
  static const StringsBundle::EnglishTexts texts = {
      {QStringLiteral("ScanMenuItemTitle"), QStringLiteral("Scan")},
      {QStringLiteral("GoToFolderMenuItemTitle"), QStringLiteral("Go to Folder")},
      {QStringLiteral("SelectMenuItemTitle"), QStringLiteral("Select")},
      {QStringLiteral("DeselectMenuItemTitle"), QStringLiteral("Deselect")},
      {QStringLiteral("ShowInFinderMenuItemTitle"), QStringLiteral("Show in Finder")},
      {QStringLiteral("GetInformationMenuItemTitle"), QStringLiteral("Get Information")},
      {QStringLiteral("QuickLookMenuItemTitle"), QStringLiteral("Quick Look")},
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

// The key ScanMenuItemTitle has the English text Scan; a new title needs both a method like this
// and an entry in englishTexts().
QString FileContextMenuContrtollerLocalizable::scanMenuItemTitle() { return text("ScanMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::goToFolderMenuItemTitle() { return text("GoToFolderMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::selectMenuItemTitle() { return text("SelectMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::deselectMenuItemTitle() { return text("DeselectMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle() {
  return text("ShowInFinderMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::getInformationMenuItemTitle() {
  return text("GetInformationMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::quickLookMenuItemTitle() { return text("QuickLookMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::quickRemoveMenuItemTitle() { return text("QuickRemoveMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::moveToFolderMenuItemTitle() {
  return text("MoveToFolderMenuItemTitle");
}
// This key has no To, unlike MoveToFolderMenuItemTitle and the method for it, although the English
// text is Copy to Folder... with one.
QString FileContextMenuContrtollerLocalizable::copyFolderMenuItemTitle() { return text("CopyFolderMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::addToFavoriteMenuItemTitle() {
  return text("AddToFavoriteMenuItemTitle");
}
// Adding and removing have separate keys, so the caller has to choose the title that fits the
// folder's state.
QString FileContextMenuContrtollerLocalizable::removeFromFavoriteMenuItemTitle() {
  return text("RemoveFromFavoriteMenuItemTitle");
}
QString FileContextMenuContrtollerLocalizable::goToParentMenuItemTitle() { return text("GoToParentMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::goToRootMenuItemTitle() { return text("GoToRootMenuItemTitle"); }
QString FileContextMenuContrtollerLocalizable::freeUpPurgeableSpaceMenuItemTitle() {
  return text("FreeUpPurgeableSpaceMenuItemTitle");
}
// The English entry for this key is split over two lines in englishTexts(), but it is an ordinary
// key and text pair.
QString FileContextMenuContrtollerLocalizable::readHowToManagePurgeableSpaceMenuItemTitle() {
  return text("ReadHowToManagePurgeableSpaceMenuItemTitle");
}
