#include "shell/MainMenuControllerLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

const QString kEllipsis = QString(QChar(0x2026));

QString text(const char* key) { return StringsBundle::tableText(MainMenuControllerLocalizable::kTable, MainMenuControllerLocalizable::englishTexts(), key); }

}  // namespace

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
  return texts;
}

QString MainMenuControllerLocalizable::selected() { return text("Selected"); }
QString MainMenuControllerLocalizable::scan() { return text("Scan"); }
QString MainMenuControllerLocalizable::scanCustomFolder() { return text("ScanCustomFolder"); }
QString MainMenuControllerLocalizable::addFolderToFavorites() { return text("AddFolderToFavorites"); }
QString MainMenuControllerLocalizable::removeFolderFromFavorites() { return text("RemoveFolderFromFavorites"); }
QString MainMenuControllerLocalizable::foldersOutline() { return text("FoldersOutline"); }
QString MainMenuControllerLocalizable::biggestFiles() { return text("BiggestFiles"); }
QString MainMenuControllerLocalizable::goToParentFolder() { return text("GoToParentFolder"); }
QString MainMenuControllerLocalizable::goToRootFolder() { return text("GoToRootFolder"); }
QString MainMenuControllerLocalizable::remove() { return text("Remove"); }
QString MainMenuControllerLocalizable::moveToFolder() { return text("MoveToFolder"); }
QString MainMenuControllerLocalizable::copyToFolder() { return text("CopyToFolder"); }
QString MainMenuControllerLocalizable::deselectAll() { return text("DeselectAll"); }
QString MainMenuControllerLocalizable::preferences() { return text("Preferences"); }
QString MainMenuControllerLocalizable::settings() { return text("Settings"); }
