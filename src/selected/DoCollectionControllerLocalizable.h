#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the Selected list's alerts, of its destination-folder panel
// and of its drop area (string table "DoCollectionControllerLocalizable"),
// each with its English fallback. The accessors that take paths fill the
// text's "%@" in order; they put the paths in as they are given, so a caller
// escapes them for the alert's markup first.
class DoCollectionControllerLocalizable {
 public:
  static constexpr const char* kTable = "DoCollectionControllerLocalizable";

  static QString cannotAddTheItemToTheSelectedListItemM();
  static QString cannotAddTheItemToTheSelectedListItemOkBtn();
  static QString cannotAddTheItemToTheSelectedListItemIForItemPath(const QString& path);
  static QString selectButtonTitle();
  static QString selectFolderToCopyFiles();
  static QString selectFolderToMoveFiles();
  static QString cannotAddTheItemToTheSelectedListParentOkBtn();
  static QString cannotAddTheItemToTheSelectedListParentM();
  // The listed folder first, the item second.
  static QString cannotAddTheItemToTheSelectedListParentIFor(const QString& folderPath, const QString& itemPath);
  static QString avoidDuplicationInTheSelectedListOkBtn();
  static QString avoidDuplicationInTheSelectedListM();
  static QString avoidDuplicationInTheSelectedListIForItemPath(const QString& path);
  static QString cannotRemoveTheSelectedFilesOkBtn();
  static QString cannotRemoveTheSelectedFilesM();
  static QString cannotRemoveTheSelectedFilesI();
  static QString cannotMoveTheSelectedFilesOkBtn();
  static QString cannotMoveTheSelectedFilesM();
  static QString cannotMoveTheSelectedFilesI();
  static QString cannotCopyTheSelectedFilesOkBtn();
  static QString cannotCopyTheSelectedFilesM();
  static QString cannotCopyTheSelectedFilesI();
  static QString cannotToTheChosenFolderChooseBtn();
  static QString cannotToTheChosenFolderCancelBtn();
  static QString cannotMoveToTheChosenFolder();
  static QString cannotCopyToTheChosenFolder();
  static QString cannotToTheChosenFolderICopiedForPath(const QString& path);
  static QString cannotToTheChosenFolderIMovedForPath(const QString& path);
  static QString cannotActionTheSelectedFilesOkBtn();
  static QString cannotActionTheSelectedFilesMMove();
  static QString cannotActionTheSelectedFilesMRemove();
  static QString cannotActionTheSelectedFilesMCopy();
  static QString cannotActionTheSelectedFilesI();
  static QString dndAreaTitle();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
