/*
 * Supplies the right pane's texts by key, with the English wording kept in one table. Each
 * accessor hands StringsBundle its key and this class as the template argument, through which
 * kTable and englishTexts() can be reached. The texts with placeholders go through filledText with
 * their values, the others through text. Keys are plain strings that must match between table and
 * accessor; the compiler does not notice a mismatch.
 */
#include "lists/NoScannedVolumeViewControllerLocalizable.h"

#include "runtime/StringsBundle.h"

// Returns a reference to a table that lives until the program ends, so callers may keep it without
// copying.
const std::vector<std::pair<QString, QString>>& NoScannedVolumeViewControllerLocalizable::englishTexts() {
  // Built once, on the first call, and the language makes that initialisation thread-safe. A new
  // text needs an entry here as well as an accessor that uses the same key.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("KindParameterName"), QStringLiteral("Kind")},
      {QStringLiteral("CreatedParameterName"), QStringLiteral("Created")},
      {QStringLiteral("ModifiedParameterName"), QStringLiteral("Modified")},
      {QStringLiteral("LastOpenedParameterName"), QStringLiteral("Last opened")},
      {QStringLiteral("WherePrameterName"), QStringLiteral("Where")},
      {QStringLiteral("CapacityParameterName"), QStringLiteral("Capacity")},
      {QStringLiteral("AvailableParameterName"), QStringLiteral("Available")},
      {QStringLiteral("TypeParameterName"), QStringLiteral("Type")},
      {QStringLiteral("StatusParameterName"), QStringLiteral("Status")},
      {QStringLiteral("VolumeNotAnswering"), QStringLiteral("Not answering")},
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

// Looks the text up on every call, as the accessors below do; nothing is cached in this class.
QString NoScannedVolumeViewControllerLocalizable::kindPrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("KindParameterName");
}
QString NoScannedVolumeViewControllerLocalizable::createdPrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("CreatedParameterName");
}
QString NoScannedVolumeViewControllerLocalizable::modifiedPrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("ModifiedParameterName");
}
QString NoScannedVolumeViewControllerLocalizable::lastOpenedPrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("LastOpenedParameterName");
}
// This key is spelled "Prameter" in the table too, unlike its neighbours' "Parameter", so both
// places have to change together.
QString NoScannedVolumeViewControllerLocalizable::wherePrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("WherePrameterName");
}
QString NoScannedVolumeViewControllerLocalizable::capacityPrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("CapacityParameterName");
}
QString NoScannedVolumeViewControllerLocalizable::availablePrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("AvailableParameterName");
}
QString NoScannedVolumeViewControllerLocalizable::typePrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("TypeParameterName");
}
QString NoScannedVolumeViewControllerLocalizable::statusPrameterName() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("StatusParameterName");
}
// The key differs from the method's name: "VolumeNotAnswering", whose English text is "Not
// answering".
QString NoScannedVolumeViewControllerLocalizable::notAnswering() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("VolumeNotAnswering");
}
// The English text has <b> around the button's name, so it has to be shown through something that
// understands the markup.
QString NoScannedVolumeViewControllerLocalizable::clickScanButtonLabel() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("ClickScanButtonLabel");
}
// The English text under this key is "Premium Support", not a wording taken from the key.
QString NoScannedVolumeViewControllerLocalizable::contactUsTooltip() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("ContactUsButtonTooltip");
}
QString NoScannedVolumeViewControllerLocalizable::helpDeskTooltip() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("HelpDeskTooltip");
}
QString NoScannedVolumeViewControllerLocalizable::foldersOutlineSegmentTitle() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("FoldersOutlineSegmentTitle");
}
QString NoScannedVolumeViewControllerLocalizable::biggestSegmentTitle() {
  return StringsBundle::text<NoScannedVolumeViewControllerLocalizable>("BiggestSegmentTitle");
}
// The list's order has to follow the placeholders: available size first, full size second. With
// "20 GB" and "100 GB" the English text reads "20 GB available of 100 GB". Both parameters are
// strings, so swapping them compiles and reverses the meaning. The sizes arrive already formatted,
// units included.
QString NoScannedVolumeViewControllerLocalizable::volumeAvailableSizeLabelWithAvailabelSizeString(
    const QString& availabelSizeString, const QString& fullSizeString) {
  return StringsBundle::filledText<NoScannedVolumeViewControllerLocalizable>("VolumeAvailableSize",
                                                                             {availabelSizeString, fullSizeString});
}
// Fills a single placeholder: "5 GB" gives "Size: 5 GB" in English. The label is part of the text,
// so pass the size alone.
QString NoScannedVolumeViewControllerLocalizable::folderSizeLabelWithSizeString(const QString& sizeString) {
  return StringsBundle::filledText<NoScannedVolumeViewControllerLocalizable>("FolderSizeLabel", {sizeString});
}
