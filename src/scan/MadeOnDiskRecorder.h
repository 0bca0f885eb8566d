#pragma once

#include <QByteArray>

#include "scan/MadeOnDisk.h"

class FolderSystemItem;

// Brings a scanned tree in line with the disk for what a file operation made
// beside its items, so that the tree's totals stay what du reports without a
// rescan. Each folder named (and the folder of each file) that lies in the
// tree and exists on disk is found or added, with every folder on the way
// from the root; each of those folders then counts the blocks it holds on
// disk now (a folder made on demand holds its own blocks, a folder that grew
// its list of entries its larger size). Each file named that the tree lacks
// is added with its allocated bytes. Paths outside the tree, on another file
// system than its root, or missing on disk are left alone; nothing is added
// inside a package. Main thread only.
class MadeOnDiskRecorder {
 public:
  explicit MadeOnDiskRecorder(FolderSystemItem* root) : root_(root) {}

  // True when the tree changed.
  bool record(const MadeOnDisk& made);

 private:
  // The tree's folder at `path`, added (with its missing parents) when the
  // disk has it and the tree does not; null outside the tree.
  FolderSystemItem* folderAt(const QByteArray& path);
  FolderSystemItem* addFolder(FolderSystemItem* parent, const QByteArray& path);
  void addFileUnlessKnown(FolderSystemItem* folder, const QByteArray& path);
  // Each folder from `folder` up to the root counts its own blocks as on
  // disk now; sizes changed below re-sort the folders above.
  void refreshWayUp(FolderSystemItem* folder);
  bool insideTree(const QByteArray& path) const;

  FolderSystemItem* root_;
  bool changed_ = false;
};
