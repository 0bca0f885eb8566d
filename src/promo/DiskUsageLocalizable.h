#pragma once

#include <QString>
#include <utility>
#include <vector>

// The disk-usage panel's texts (string table "DiskUsageLocalizable"), each
// with its English text for when the table has none.
class DiskUsageLocalizable {
 public:
  static constexpr const char* kTable = "DiskUsageLocalizable";

  static QString junkFilesCategoryName();
  static QString duplicateFilesCategoryName();
  static QString applicationsCategoryName();
  static QString largeAndOldFilesCategoryName();
  static QString reviewAndCleanUpTitle();
  static QString diskUsageSectionTitle();
  static QString diskUsageRemovableFilesLabel();
  static QString cachesSubcategory();
  static QString downloadsSubcategory();
  static QString uncleanedTrashSubcategory();
  static QString potentialDuplicatesSubcategory();
  static QString usedSpaceSubcategory();
  static QString biggestFilesSubcategory();
  static QString scanningLabel();
  static QString analyzeDiskLabel();
  // "Open %@" and "Get %@" filled with the product's name.
  static QString openAppLabelWithAppName(const QString& appName);
  static QString getAppLabelWithAppName(const QString& appName);

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
