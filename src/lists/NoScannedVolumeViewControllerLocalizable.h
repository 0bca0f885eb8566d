#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the right pane's overview and its segment switch (string table
// "NoScannedVolumeViewControllerLocalizable"), each with its English fallback. Texts with "<b>" or "<w>" are markup for
// the text styler; values filled into a "%@" go in as given, so escape them first where the text is markup.
class NoScannedVolumeViewControllerLocalizable {
 public:
  static constexpr const char* kTable = "NoScannedVolumeViewControllerLocalizable";

  static QString kindPrameterName();
  static QString createdPrameterName();
  static QString modifiedPrameterName();
  static QString lastOpenedPrameterName();
  static QString wherePrameterName();
  static QString capacityPrameterName();
  static QString availablePrameterName();
  static QString typePrameterName();
  static QString statusPrameterName();
  // Said of a volume that did not answer when it was last asked.
  static QString notAnswering();
  static QString clickScanButtonLabel();
  static QString contactUsTooltip();
  static QString helpDeskTooltip();
  static QString foldersOutlineSegmentTitle();
  static QString biggestSegmentTitle();
  static QString volumeAvailableSizeLabelWithAvailabelSizeString(const QString& availabelSizeString,
                                                                 const QString& fullSizeString);
  static QString folderSizeLabelWithSizeString(const QString& sizeString);

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
