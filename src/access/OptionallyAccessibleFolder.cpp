/*
 * Turns each protected user folder into its path and asks the access probe whether it can be read,
 * unless the system version makes the question needless. Paths are fetched from PathsGenerator on
 * each call and no answer is remembered here.
 */
#include "access/OptionallyAccessibleFolder.h"

#include <QFile>

#include "access/DiskAccessRestoreManager.h"
#include "foundation/MacOSVersion.h"
#include "foundation/PathsGenerator.h"

std::optional<OptionallyAccessibleFolder::OptionallyAccessibleFolderType> OptionallyAccessibleFolder::typeFromRawValue(
    int rawValue) {
  // The raw value doubles as an index into allCases, so that array must keep the order of the
  // enum's numbers: 2 gives downloads, 3 gives none. Negative values are refused before the cast
  // to size_t, which would make them huge.
  if (rawValue < 0 || rawValue >= static_cast<int>(allCases.size())) return std::nullopt;
  return allCases[static_cast<size_t>(rawValue)];
}

OptionallyAccessibleFolder& OptionallyAccessibleFolder::shared() {
  static OptionallyAccessibleFolder folder(PathsGenerator::GetInstance(), MacOSVersion::GetInstance(),
                                           DiskAccessRestoreManager::sharedManager());
  return folder;
}

OptionallyAccessibleFolder::OptionallyAccessibleFolder(const PathsGenerator& paths, const MacOSVersion& version,
                                                       DiskAccessRestoreManager& probe)
    : paths_(&paths), version_(&version), probe_(&probe) {}

QByteArray OptionallyAccessibleFolder::path(OptionallyAccessibleFolderType type) const {
  switch (type) {
    case OptionallyAccessibleFolderType::documents:
      return QFile::encodeName(paths_->buildUserDocumentsDirectory());
    case OptionallyAccessibleFolderType::desktop:
      return QFile::encodeName(paths_->buildUserDesktopDirectory());
    case OptionallyAccessibleFolderType::downloads:
      return QFile::encodeName(paths_->buildUserDownloadsDirectory());
  }
  // Reached only by a value outside the enum's cases. The null path it returns makes the probe
  // answer false.
  return {};
}

bool OptionallyAccessibleFolder::isAccessible(OptionallyAccessibleFolderType type) const {
  // Checked first, so when the version test fails no path is built and nothing is probed.
  if (!version_->isMacOSHasVersion(QStringLiteral("10.15.0"), false, true)) return true;
  return probe_->isPathAccessible(path(type));
}
