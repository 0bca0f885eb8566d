#pragma once

#include <QString>

#include "runtime/StringsBundle.h"

// The texts of the preview panel and its information rows (string table
// "PreviewLocalizable"), each with its English fallback.
class PreviewLocalizable {
 public:
  static constexpr const char* kTable = "PreviewLocalizable";

  static QString informationTitle();
  static QString createdPrameterName();
  static QString modifiedPrameterName();
  static QString lastOpenedPrameterName();
  static QString showInFinderButtonTitle();
  static QString itemsCountText(int count);
  static QString documentsCoundAndSizeText(int documents, const QString& sizeString);
  static QString foldersCoundAndSizeText(int folders, const QString& sizeString);
  // The format names documents first, so its values go in that order.
  static QString foldersDocumentsCoundAndSizeTextWithFoldersCount(int folders, int documents,
                                                                  const QString& sizeString);
  static QString fileisHidden();
  static QString filesAreHidden();
  static QString foldersAreHidden();
  static QString itemsAreHidden();
  static QString fileInHiddenFolder();
  static QString filesInHiddenFolder();
  static QString foldersInHiddenFolder();
  static QString itemsInHiddenFolder();

  static const StringsBundle::EnglishTexts& englishTexts();
};
