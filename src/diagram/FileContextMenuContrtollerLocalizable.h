#pragma once

#include <QString>

#include "runtime/StringsBundle.h"

// The titles of the file context menus of the lists and of the diagram
// (string table "FileContextMenuContrtollerLocalizable"), each with its
// English fallback. The table's file is compiled in with the lists.
class FileContextMenuContrtollerLocalizable {
 public:
  static constexpr const char* kTable = "FileContextMenuContrtollerLocalizable";

  static QString scanMenuItemTitle();
  static QString goToFolderMenuItemTitle();
  static QString selectMenuItemTitle();
  static QString deselectMenuItemTitle();
  static QString showInFinderMenuItemTitle();
  static QString getInformationMenuItemTitle();
  static QString quickLookMenuItemTitle();
  static QString quickRemoveMenuItemTitle();
  static QString moveToFolderMenuItemTitle();
  static QString copyFolderMenuItemTitle();
  static QString addToFavoriteMenuItemTitle();
  static QString removeFromFavoriteMenuItemTitle();
  static QString goToParentMenuItemTitle();
  static QString goToRootMenuItemTitle();
  static QString freeUpPurgeableSpaceMenuItemTitle();
  static QString readHowToManagePurgeableSpaceMenuItemTitle();

  static const StringsBundle::EnglishTexts& englishTexts();
};
