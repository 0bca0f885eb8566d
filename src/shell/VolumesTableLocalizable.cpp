#include "shell/VolumesTableLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

QString text(const char* key) { return StringsBundle::tableText(VolumesTableLocalizable::kTable, VolumesTableLocalizable::englishTexts(), key); }

}  // namespace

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

QString VolumesTableLocalizable::chooseFolderTitle() { return text("ChooseFolderTitle"); }
QString VolumesTableLocalizable::storagesSectionTitle() { return text("StoragesSectionTitle"); }
QString VolumesTableLocalizable::networkDisksSectionTitle() { return text("NetworkDisksSectionTitle"); }
QString VolumesTableLocalizable::diskImagesSectionTitle() { return text("DiskImagesSectionTitle"); }
QString VolumesTableLocalizable::externalDisksSectionTitle() { return text("ExternalDisksSectionTitle"); }
QString VolumesTableLocalizable::opticalDisksSectionTitle() { return text("OpticalDisksSectionTitle"); }
QString VolumesTableLocalizable::favoriteFoldersSectionTitle() { return text("FavoriteFoldersSectionTitle"); }
QString VolumesTableLocalizable::foldersSectionTitle() { return text("FoldersSectionTitle"); }
QString VolumesTableLocalizable::rescanToolTip() { return text("RescanToolTip"); }
QString VolumesTableLocalizable::stopScanningToolTip() { return text("StopScanningToolTip"); }
QString VolumesTableLocalizable::startScanningToolTip() { return text("StartScanningToolTip"); }
QString VolumesTableLocalizable::chooseNewFolderToolTip() { return text("ChooseNewFolderToolTip"); }
