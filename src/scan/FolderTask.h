#pragma once

#include <sys/types.h>

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "scan/FolderHandle.h"

class FolderSystemItem;

// A folder still to be read: the node its entries belong to (the package
// itself for a folder inside a package), its path, and, while it can be
// kept open, its parent's descriptor so that it opens relative to it.
struct FolderTask {
  // `memory` holds the path.
  explicit FolderTask(std::pmr::memory_resource* memory) : path(memory) {}

  FolderSystemItem* node = nullptr;
  std::pmr::string path;
  size_t nameOffset = 0;  // the folder's own name starts here in `path`
  std::shared_ptr<FolderHandle> parent;
  dev_t device = 0;  // the device the folder lies on
  bool inPackage = false;  // its files add to `node`, a package
  bool startFolder = false;  // the walk's start, which may be given as a link

  const char* name() const { return path.c_str() + nameOffset; }
};
