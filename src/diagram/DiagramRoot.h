#pragma once

#include <memory>

#include "diagram/DiagramObject.h"
#include "scan/VolumeFolderProtocol.h"

class FolderSystemItem;
class ScannedFolderRoot;
class TopLevelItem;

// The root the diagram shows: a scanned folder or volume root, or a sidebar
// entry that has not been scanned. Answers the root questions and knows the
// tree node it stands for.
class DiagramRoot {
 public:
  DiagramRoot() = default;
  explicit DiagramRoot(std::shared_ptr<VolumeFolderProtocol> root);

  const std::shared_ptr<VolumeFolderProtocol>& protocol() const { return root_; }
  VolumeFolderProtocol* operator->() const { return root_.get(); }
  explicit operator bool() const { return root_ != nullptr; }

  // The tree folder when the root is a scanned folder or volume.
  FolderSystemItem* folder() const { return folder_; }
  // The sidebar entry when the root is one.
  const std::shared_ptr<TopLevelItem>& entry() const { return entry_; }
  // The object the root disc stands for: the tree folder or the entry.
  DiagramObject object() const;
  bool isTreeNode(const FileSystemItem* item) const;
  // A volume or folder that was not scanned.
  bool isNotScanned() const;
  // Both show the same folder or entry.
  bool sameAs(const DiagramRoot& other) const;

 private:
  std::shared_ptr<VolumeFolderProtocol> root_;
  std::shared_ptr<ScannedFolderRoot> scanned_;
  FolderSystemItem* folder_ = nullptr;
  std::shared_ptr<TopLevelItem> entry_;
};
