/*
 * Sorts a root into scanned tree folder or sidebar entry once, by casts at construction, so that
 * object() and the comparisons need only the stored pointers.
 */
#include "diagram/DiagramRoot.h"

#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"

DiagramRoot::DiagramRoot(std::shared_ptr<VolumeFolderProtocol> root) : root_(std::move(root)) {
  scanned_ = std::dynamic_pointer_cast<ScannedFolderRoot>(root_);
  if (scanned_) folder_ = scanned_->folder();
  entry_ = std::dynamic_pointer_cast<TopLevelItem>(root_);
}

DiagramObject DiagramRoot::object() const {
  if (scanned_) return DiagramObject::forItem(scanned_->itemRef());
  return DiagramObject::forEntry(entry_);
}

bool DiagramRoot::isNotScanned() const { return root_ && (root_->isNotScannedVolume() || root_->isNotScannedFolder()); }

bool DiagramRoot::sameAs(const DiagramRoot& other) const {
  // Two separate roots wrapping the same folder count as equal; a root with a folder never equals
  // one without.
  if (folder_ || other.folder_) return folder_ == other.folder_;
  return root_ == other.root_;
}

bool DiagramRoot::isTreeNode(const FileSystemItem* item) const { return item && item == folder_; }
