#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the lists in the right pane (string table "VolumeContentContainerLocalizable"), each with its English
// fallback. Texts with "<b>" or "<w>" are markup for the text styler; values filled into a "%@" go in as given, so
// escape them first where the text is markup.
class VolumeContentContainerLocalizable {
 public:
  static constexpr const char* kTable = "VolumeContentContainerLocalizable";

  static QString folderRequiredForTheSystemInfoMessage();
  static QString fileRequiredForTheSystemInfoMessage();
  static QString fileLocatedInTheSelectedFolderInfoMessage();
  static QString folderIsHiddenInfoMessage();
  static QString fileIsHiddenInfoMessage();
  static QString folderIsLocatedInHiddenFolderInfoMessage();
  static QString fileIsLocatedInHiddenFolderInfoMessage();
  static QString isCloudStoredFileInfoMessage();
  // Why a folder the scan could not open has no size.
  static QString folderNotReadInfoMessage();
  // The size of such a folder.
  static QString unknownSizeText();
  static QString goToBiggestButtonTitle();
  static QString selectItemToReview();
  static QString emptyFolderLabel();
  static QString scanningFolderLabel();

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
