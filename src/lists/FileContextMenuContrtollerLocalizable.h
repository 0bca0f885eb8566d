#pragma once

#include <QString>

#include "platform/StringsBundle.h"

// The titles of the lists' file context menu (string table
// "FileContextMenuContrtollerLocalizable"), each with its English fallback.
// The last six serve the diagram's own context menu.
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
