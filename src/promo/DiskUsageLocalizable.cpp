#include "promo/DiskUsageLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& DiskUsageLocalizable::englishTexts() {
  // Translators' notes, by key:
  // JunkFilesCategoryName: Junk Files Category Name
  // DuplicateFilesCategoryName: Duplicate Files Category Name
  // ApplicationsCategoryName: Applications Category Name
  // LargeAndOldFilesCategoryName: Large & Old Files Category Name
  // ReviewAndCleanUpTitle: Review and Clean Up title
  // DiskUsageSectionTitle: Disk usage section title
  // DiskUsageRemovableFilesLabel: Removable Files label
  // CachesSubcategory, DownloadsSubcategory: their subcategories
  // UncleanedTrashSubcategory: Uncleaned Trash subcategory. It's size on
  //   disk that can be emptied by cleaning Trash.
  // PotentialDuplicatesSubcategory, UsedSpaceSubcategory,
  //   BiggestFilesSubcategory: their subcategories
  // ScanningLabel: Disk usage section -> btn scanning title
  // AnalyzeDiskLabel: Analyze Disk label
  // OpenAppLabel: Disk usage section -> btn open app title (%@ - argument
  //   for app name)
  // GetAppLabel: Disk usage section -> btn get app title (%@ - argument for
  //   app name)
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("JunkFilesCategoryName"), QStringLiteral("Junk Files")},
      {QStringLiteral("DuplicateFilesCategoryName"), QStringLiteral("Duplicate Files")},
      {QStringLiteral("ApplicationsCategoryName"), QStringLiteral("Applications")},
      {QStringLiteral("LargeAndOldFilesCategoryName"), QStringLiteral("Large & Old Files")},
      {QStringLiteral("ReviewAndCleanUpTitle"), QStringLiteral("Manage my Mac")},
      {QStringLiteral("DiskUsageSectionTitle"), QStringLiteral("Disk Usage")},
      {QStringLiteral("DiskUsageRemovableFilesLabel"), QStringLiteral("Removable")},
      {QStringLiteral("CachesSubcategory"), QStringLiteral("Caches")},
      {QStringLiteral("DownloadsSubcategory"), QStringLiteral("Downloads")},
      {QStringLiteral("UncleanedTrashSubcategory"), QStringLiteral("Uncleaned Trash")},
      {QStringLiteral("PotentialDuplicatesSubcategory"), QStringLiteral("Potential Duplicates")},
      {QStringLiteral("UsedSpaceSubcategory"), QStringLiteral("Used Space")},
      {QStringLiteral("BiggestFilesSubcategory"), QStringLiteral("Biggest Files")},
      {QStringLiteral("ScanningLabel"), QStringLiteral("Scanning...")},
      {QStringLiteral("AnalyzeDiskLabel"), QStringLiteral("Analyze Disk")},
      {QStringLiteral("OpenAppLabel"), QStringLiteral("Open %@")},
      {QStringLiteral("GetAppLabel"), QStringLiteral("Get %@")},
  };
  return texts;
}

namespace {

QString diskUsageText(const char* key) { return StringsBundle::text<DiskUsageLocalizable>(key); }

}  // namespace

QString DiskUsageLocalizable::junkFilesCategoryName() { return diskUsageText("JunkFilesCategoryName"); }
QString DiskUsageLocalizable::duplicateFilesCategoryName() { return diskUsageText("DuplicateFilesCategoryName"); }
QString DiskUsageLocalizable::applicationsCategoryName() { return diskUsageText("ApplicationsCategoryName"); }
QString DiskUsageLocalizable::largeAndOldFilesCategoryName() {
  return diskUsageText("LargeAndOldFilesCategoryName");
}
QString DiskUsageLocalizable::reviewAndCleanUpTitle() { return diskUsageText("ReviewAndCleanUpTitle"); }
QString DiskUsageLocalizable::diskUsageSectionTitle() { return diskUsageText("DiskUsageSectionTitle"); }
QString DiskUsageLocalizable::diskUsageRemovableFilesLabel() {
  return diskUsageText("DiskUsageRemovableFilesLabel");
}
QString DiskUsageLocalizable::cachesSubcategory() { return diskUsageText("CachesSubcategory"); }
QString DiskUsageLocalizable::downloadsSubcategory() { return diskUsageText("DownloadsSubcategory"); }
QString DiskUsageLocalizable::uncleanedTrashSubcategory() { return diskUsageText("UncleanedTrashSubcategory"); }
QString DiskUsageLocalizable::potentialDuplicatesSubcategory() {
  return diskUsageText("PotentialDuplicatesSubcategory");
}
QString DiskUsageLocalizable::usedSpaceSubcategory() { return diskUsageText("UsedSpaceSubcategory"); }
QString DiskUsageLocalizable::biggestFilesSubcategory() { return diskUsageText("BiggestFilesSubcategory"); }
QString DiskUsageLocalizable::scanningLabel() { return diskUsageText("ScanningLabel"); }
QString DiskUsageLocalizable::analyzeDiskLabel() { return diskUsageText("AnalyzeDiskLabel"); }
QString DiskUsageLocalizable::openAppLabelWithAppName(const QString& appName) {
  return StringsBundle::filledText<DiskUsageLocalizable>("OpenAppLabel", {appName});
}
QString DiskUsageLocalizable::getAppLabelWithAppName(const QString& appName) {
  return StringsBundle::filledText<DiskUsageLocalizable>("GetAppLabel", {appName});
}
