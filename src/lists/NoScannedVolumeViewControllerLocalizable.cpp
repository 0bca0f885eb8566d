#include "lists/NoScannedVolumeViewControllerLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

QString text(const char* key) {
  return StringsBundle::tableText(NoScannedVolumeViewControllerLocalizable::kTable,
                                  NoScannedVolumeViewControllerLocalizable::englishTexts(), key);
}

}  // namespace

const std::vector<std::pair<QString, QString>>& NoScannedVolumeViewControllerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("KindParameterName"), QStringLiteral("Kind")},
      {QStringLiteral("CreatedParameterName"), QStringLiteral("Created")},
      {QStringLiteral("ModifiedParameterName"), QStringLiteral("Modified")},
      {QStringLiteral("LastOpenedParameterName"), QStringLiteral("Last opened")},
      {QStringLiteral("WherePrameterName"), QStringLiteral("Where")},
      {QStringLiteral("CapacityParameterName"), QStringLiteral("Capacity")},
      {QStringLiteral("AvailableParameterName"), QStringLiteral("Available")},
      {QStringLiteral("TypeParameterName"), QStringLiteral("Type")},
      {QStringLiteral("ClickScanButtonLabel"),
       QStringLiteral("Click <b>Start Scanning</b> button to review its content")},
      {QStringLiteral("ContactUsButtonTooltip"), QStringLiteral("Premium Support")},
      {QStringLiteral("HelpDeskTooltip"), QStringLiteral("Help Desk")},
      {QStringLiteral("FoldersOutlineSegmentTitle"), QStringLiteral("Folders Outline")},
      {QStringLiteral("BiggestSegmentTitle"), QStringLiteral("Biggest Files")},
      {QStringLiteral("VolumeAvailableSize"), QStringLiteral("%@ available of %@")},
      {QStringLiteral("FolderSizeLabel"), QStringLiteral("Size: %@")},
  };
  return texts;
}

QString NoScannedVolumeViewControllerLocalizable::kindPrameterName() { return text("KindParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::createdPrameterName() { return text("CreatedParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::modifiedPrameterName() { return text("ModifiedParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::lastOpenedPrameterName() { return text("LastOpenedParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::wherePrameterName() { return text("WherePrameterName"); }
QString NoScannedVolumeViewControllerLocalizable::capacityPrameterName() { return text("CapacityParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::availablePrameterName() { return text("AvailableParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::typePrameterName() { return text("TypeParameterName"); }
QString NoScannedVolumeViewControllerLocalizable::clickScanButtonLabel() { return text("ClickScanButtonLabel"); }
QString NoScannedVolumeViewControllerLocalizable::contactUsTooltip() { return text("ContactUsButtonTooltip"); }
QString NoScannedVolumeViewControllerLocalizable::helpDeskTooltip() { return text("HelpDeskTooltip"); }
QString NoScannedVolumeViewControllerLocalizable::foldersOutlineSegmentTitle() {
  return text("FoldersOutlineSegmentTitle");
}
QString NoScannedVolumeViewControllerLocalizable::biggestSegmentTitle() { return text("BiggestSegmentTitle"); }
QString NoScannedVolumeViewControllerLocalizable::volumeAvailableSizeLabelWithAvailabelSizeString(
    const QString& availabelSizeString, const QString& fullSizeString) {
  return StringsBundle::filledFormat(text("VolumeAvailableSize"), {availabelSizeString, fullSizeString});
}
QString NoScannedVolumeViewControllerLocalizable::folderSizeLabelWithSizeString(const QString& sizeString) {
  return StringsBundle::filledFormat(text("FolderSizeLabel"), {sizeString});
}
