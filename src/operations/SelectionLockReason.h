#pragma once

// Why an item of the scanned tree may not be selected. `isDirectory` (a
// folder that is no package) picks the folder or the file wording of the
// explanation and matters only for the first three kinds.
struct SelectionLockReason {
  enum class Kind {
    isHidden,  // the item itself is hidden and hidden items may not be removed
    isTopHidden,  // it lies inside a hidden folder, likewise
    isSystem,  // its full path is one of the system's own places
    topSelected,  // a folder above it is already in the Selected list
    specialSystemItem,  // a pseudo entry of the tree (purgeable, inaccessible, unscanned)
    isCloudStored  // its content takes no local space
  };

  Kind kind = Kind::specialSystemItem;
  bool isDirectory = false;

  static SelectionLockReason isHidden(bool isDirectory) { return {Kind::isHidden, isDirectory}; }
  static SelectionLockReason isTopHidden(bool isDirectory) { return {Kind::isTopHidden, isDirectory}; }
  static SelectionLockReason isSystem(bool isDirectory) { return {Kind::isSystem, isDirectory}; }
  static SelectionLockReason topSelected() { return {Kind::topSelected, false}; }
  static SelectionLockReason specialSystemItem() { return {Kind::specialSystemItem, false}; }
  static SelectionLockReason isCloudStored() { return {Kind::isCloudStored, false}; }

  bool hasDirectoryPayload() const {
    return kind == Kind::isHidden || kind == Kind::isTopHidden || kind == Kind::isSystem;
  }
  bool operator==(const SelectionLockReason& other) const {
    return kind == other.kind && (!hasDirectoryPayload() || isDirectory == other.isDirectory);
  }
};
