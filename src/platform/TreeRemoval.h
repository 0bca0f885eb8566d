#pragma once

#include "platform/FolderTreeWalk.h"

// Removes what a FolderTreeWalk walks, bottom up and relative to folder
// descriptors: an entry is unlinked where it is (a link itself, never what
// it points to), a folder once its entries are gone. The walk stops at the
// first entry that cannot be removed.
class TreeRemoval : public FolderTreeWalk::Visitor {
 public:
  int entry(const FolderTreeWalk::Visit& visit) override;
  int leaveFolder(const FolderTreeWalk::Visit& visit, int fd) override;

  // Removes the entry `name` of folder `parentFd` and all below it: 0, or
  // errno (`failedPath` then tells where, from `name` down).
  static int remove(int parentFd, const char* name, std::string* failedPath = nullptr);
};
