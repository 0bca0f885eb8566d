#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the main menu controller (string table
// "MainMenuControllerLocalizable"), each with its English fallback.
class MainMenuControllerLocalizable {
 public:
  static constexpr const char* kTable = "MainMenuControllerLocalizable";

  static QString selected();
  static QString scan();
  static QString scanCustomFolder();
  static QString addFolderToFavorites();
  static QString removeFolderFromFavorites();
  static QString foldersOutline();
  static QString biggestFiles();
  static QString goToParentFolder();
  static QString goToRootFolder();
  static QString remove();
  static QString moveToFolder();
  static QString copyToFolder();
  static QString deselectAll();
  static QString preferences();
  static QString settings();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
