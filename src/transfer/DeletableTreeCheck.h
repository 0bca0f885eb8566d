#pragma once

#include <string>
#include <vector>

#include "files/FolderTreeWalk.h"
#include "files/RemovalRights.h"

// Tells, before anything is copied, whether the caller could delete a tree
// whole: the first entry that RemovalRights does not let it remove (an
// immutable or append-only entry or folder, a folder it cannot write and
// search, a sticky folder where it owns neither the entry nor the folder)
// ends the walk with the errno deleting it would have met.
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
  DeletableTreeCheck() : rights_(RemovalRights::ofThisProcess()) {}
  // Whether the caller may remove entries of the folder `fd`.
  int checkFolder(int fd, const FolderTreeWalk::Status& folder);
  int checkEntry(const FolderTreeWalk::Status& entry) const;

  RemovalRights rights_;
  std::vector<FolderTreeWalk::Status> folders_;  // the folders being walked, outermost first
};
