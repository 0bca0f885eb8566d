#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "files/FolderTreeWalk.h"

// Tells, before anything is copied, whether the caller could delete a tree
// whole: an entry that is immutable or append-only, or that lies in a folder
// the caller cannot write and search (an immutable or append-only folder, a
// read-only file system, missing permission, or a sticky folder where the
// caller owns neither the entry nor the folder), ends the walk with the
// errno deleting it would have met.
class DeletableTreeCheck : public FolderTreeWalk::Visitor {
 public:
  int entry(const FolderTreeWalk::Visit& visit) override;
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override;
  int leaveFolder(const FolderTreeWalk::Visit& visit, int fd) override;

  // Checks the entry `name` of the folder `parentFd` and all below it: 0, or
  // errno (`failedPath` then tells where, from `name` down, or is empty
  // where the folder `parentFd` itself lets no entry go).
  static int check(int parentFd, const char* name, std::string& failedPath);

 private:
  explicit DeletableTreeCheck(uid_t caller) : caller_(caller) {}
  // Whether the caller may remove entries of the folder `fd`.
  int checkFolder(int fd, const FolderTreeWalk::Status& folder);
  int checkEntry(const FolderTreeWalk::Status& entry) const;

  uid_t caller_;
  std::vector<FolderTreeWalk::Status> folders_;  // the folders being walked, outermost first
};
