#include "diagram/DiagramRoot.h"

#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"

DiagramRoot::DiagramRoot(std::shared_ptr<VolumeFolderProtocol> root) : root_(std::move(root)) {
  if (auto scanned = std::dynamic_pointer_cast<ScannedFolderRoot>(root_)) folder_ = scanned->folder();
  entry_ = std::dynamic_pointer_cast<TopLevelItem>(root_);
}

DiagramObject DiagramRoot::object() const {
  if (folder_) return DiagramObject::forItem(std::dynamic_pointer_cast<ScannedFolderRoot>(root_)->itemRef());
  return DiagramObject::forEntry(entry_);
}

bool DiagramRoot::isNotScanned() const { return root_ && (root_->isNotScannedVolume() || root_->isNotScannedFolder()); }

bool DiagramRoot::sameAs(const DiagramRoot& other) const {
  if (folder_ || other.folder_) return folder_ == other.folder_;
  return root_ == other.root_;
}

bool DiagramRoot::isTreeNode(const FileSystemItem* item) const { return item && item == folder_; }
