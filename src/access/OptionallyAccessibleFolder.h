#pragma once

#include <QByteArray>
#include <array>
#include <optional>

class DiskAccessRestoreManager;
class MacOSVersion;
class PathsGenerator;

// Probes the protected user folders that a scan may miss: Documents, Desktop
// and Downloads (the user's XDG folders).
class OptionallyAccessibleFolder {
 public:
  enum class OptionallyAccessibleFolderType {
    documents = 0,
    desktop = 1,
    downloads = 2
  };
  static constexpr std::array<OptionallyAccessibleFolderType, 3> allCases{
      OptionallyAccessibleFolderType::documents, OptionallyAccessibleFolderType::desktop,
      OptionallyAccessibleFolderType::downloads};
  // The case of a raw value; none for 3 or more (or below 0).
  static std::optional<OptionallyAccessibleFolderType> typeFromRawValue(int rawValue);

  // The one over the running system's folders, made on first use.
  static OptionallyAccessibleFolder& shared();
  // Over given folders, version and probe (each must outlive this object).
  OptionallyAccessibleFolder(const PathsGenerator& paths, const MacOSVersion& version,
                             DiskAccessRestoreManager& probe);

  QByteArray path(OptionallyAccessibleFolderType type) const;
  // Always true on systems from before the folders were protected; else the
  // read probe (with its stored-grant fallback) of the folder.
  bool isAccessible(OptionallyAccessibleFolderType type) const;

 private:
  const PathsGenerator* paths_;
  const MacOSVersion* version_;
  DiskAccessRestoreManager* probe_;
};
