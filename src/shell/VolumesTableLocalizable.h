#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the volumes sidebar (string table "VolumesTableLocalizable"),
// each with its English fallback. Looked up anew on every call.
class VolumesTableLocalizable {
 public:
  static constexpr const char* kTable = "VolumesTableLocalizable";

  static QString chooseFolderTitle();
  static QString storagesSectionTitle();
  static QString networkDisksSectionTitle();
  static QString diskImagesSectionTitle();
  static QString externalDisksSectionTitle();
  static QString opticalDisksSectionTitle();
  static QString favoriteFoldersSectionTitle();
  static QString foldersSectionTitle();
  static QString rescanToolTip();
  static QString stopScanningToolTip();
  static QString startScanningToolTip();
  static QString chooseNewFolderToolTip();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
