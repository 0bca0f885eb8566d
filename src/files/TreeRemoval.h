#pragma once

#include <string>

#include "files/FileIdentity.h"
#include "files/FolderTreeWalk.h"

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

  // Removes as `rm -rf --one-file-system` does, for root acting on an
  // object a user chose, at any depth (ClimbingTreeRemoval): the entry
  // `name` of `parentFd` must be `expected` when it is examined and opened
  // (else ESTALE, and nothing is removed). What is mounted below it is
  // never entered nor removed: a folder of another file system (or a mount
  // point of the same one) and a file mounted over stay where they are, and
  // so do the folders holding them, and so does whatever cannot be
  // removed; everything else goes. Answers 0 when all went, or why the
  // first entry left stayed (EBUSY for something mounted), which
  // `failedPath` names.
  static int removeOnItsFileSystem(int parentFd, const char* name, const FileIdentity& expected,
                                   std::string* failedPath = nullptr);
};
