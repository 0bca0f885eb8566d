#pragma once

#include <array>
#include <compare>

#include "access/OptionallyAccessibleFolder.h"

// What the scan-time bookkeeping probes: one protected user folder, or full
// disk access. Usable as a map key; two full-disk values are always equal.
class AccessType {
 public:
  using FolderType = OptionallyAccessibleFolder::OptionallyAccessibleFolderType;
  enum class Kind {
    folder,
    fullDisk
  };

  static constexpr AccessType folder(FolderType type) { return AccessType(Kind::folder, type); }
  static constexpr AccessType fullDisk() { return AccessType(Kind::fullDisk, FolderType::documents); }
  // Every type, in the order every loop over them follows.
  static constexpr std::array<AccessType, 4> allTypes() {
    return {folder(FolderType::documents), folder(FolderType::desktop), folder(FolderType::downloads), fullDisk()};
  }

  Kind kind() const { return kind_; }
  bool isFullDisk() const { return kind_ == Kind::fullDisk; }
  // Meaningful for a folder type only.
  FolderType folderType() const { return folderType_; }

  friend constexpr bool operator==(const AccessType&, const AccessType&) = default;
  friend constexpr auto operator<=>(const AccessType&, const AccessType&) = default;

 private:
  constexpr AccessType(Kind kind, FolderType type) : kind_(kind), folderType_(type) {}

  Kind kind_;
  // Always documents for full disk, so that the defaulted comparisons hold.
  FolderType folderType_;
};
