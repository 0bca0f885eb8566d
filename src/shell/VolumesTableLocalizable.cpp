/*
 * Looks up the sidebar's texts by key in the strings bundle and holds the English table for the
 * same keys. The getters differ only in the key they pass. The class itself is the template
 * argument, which gives the bundle access to this class's table name and English texts. Each key
 * is written twice, once in the table and once in its getter, and the compiler does not check that
 * the two agree.
 */
#include "shell/VolumesTableLocalizable.h"

#include "runtime/StringsBundle.h"

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid and callers need not copy it. A new text needs a row here and a getter with the same
// key, letter for letter.
const std::vector<std::pair<QString, QString>>& VolumesTableLocalizable::englishTexts() {
  // Three full stops in "Choose Folder...", not an ellipsis character.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("ChooseFolderTitle"), QStringLiteral("Choose Folder...")},
      {QStringLiteral("StoragesSectionTitle"), QStringLiteral("Storages")},
      {QStringLiteral("NetworkDisksSectionTitle"), QStringLiteral("Network Disks")},
      {QStringLiteral("DiskImagesSectionTitle"), QStringLiteral("Disk Images")},
      {QStringLiteral("ExternalDisksSectionTitle"), QStringLiteral("External Disks")},
      {QStringLiteral("OpticalDisksSectionTitle"), QStringLiteral("Optical Disks")},
      {QStringLiteral("FavoriteFoldersSectionTitle"), QStringLiteral("Favorite folders")},
      {QStringLiteral("FoldersSectionTitle"), QStringLiteral("Folders")},
      {QStringLiteral("RescanToolTip"), QStringLiteral("Rescan")},
      {QStringLiteral("StopScanningToolTip"), QStringLiteral("Stop scanning")},
      {QStringLiteral("StartScanningToolTip"), QStringLiteral("Start scanning")},
      {QStringLiteral("ChooseNewFolderToolTip"), QStringLiteral("Choose a new folder to scan")},
  };
  return texts;
}

// The key, not the English text, goes to the bundle: "ChooseFolderTitle" is paired above with
// "Choose Folder...". Rewording the English therefore touches only the table, while renaming a key
// means changing both places.
QString VolumesTableLocalizable::chooseFolderTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("ChooseFolderTitle");
}
QString VolumesTableLocalizable::storagesSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("StoragesSectionTitle");
}
QString VolumesTableLocalizable::networkDisksSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("NetworkDisksSectionTitle");
}
QString VolumesTableLocalizable::diskImagesSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("DiskImagesSectionTitle");
}
QString VolumesTableLocalizable::externalDisksSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("ExternalDisksSectionTitle");
}
QString VolumesTableLocalizable::opticalDisksSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("OpticalDisksSectionTitle");
}
QString VolumesTableLocalizable::favoriteFoldersSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("FavoriteFoldersSectionTitle");
}
QString VolumesTableLocalizable::foldersSectionTitle() {
  return StringsBundle::text<VolumesTableLocalizable>("FoldersSectionTitle");
}
QString VolumesTableLocalizable::rescanToolTip() {
  return StringsBundle::text<VolumesTableLocalizable>("RescanToolTip");
}
QString VolumesTableLocalizable::stopScanningToolTip() {
  return StringsBundle::text<VolumesTableLocalizable>("StopScanningToolTip");
}
QString VolumesTableLocalizable::startScanningToolTip() {
  return StringsBundle::text<VolumesTableLocalizable>("StartScanningToolTip");
}
QString VolumesTableLocalizable::chooseNewFolderToolTip() {
  return StringsBundle::text<VolumesTableLocalizable>("ChooseNewFolderToolTip");
}
