#pragma once

#include <cstdint>

#include "platform/FolderTreeWalk.h"

// What a tree holds, told short: how many entries, and a sum over them of a
// hash of each entry's place, type and size (a folder's size is left out:
// it depends on the file system). Two trees that summarise alike have, but
// for a hash collision, the same entries of the same types and sizes in the
// same places, which is what a copy is checked by before its source goes.
class TreeSummary : public FolderTreeWalk::Visitor {
 public:
  int entry(const FolderTreeWalk::Visit& visit) override;
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override;

  // The summary of the entry `name` of folder `parentFd`, or the errno that
  // stopped reading it.
  static int of(int parentFd, const char* name, TreeSummary& summary);

  uint64_t count() const { return count_; }
  uint64_t digest() const { return digest_; }
  friend bool operator==(const TreeSummary& a, const TreeSummary& b) {
    return a.count_ == b.count_ && a.digest_ == b.digest_;
  }

 private:
  void add(const FolderTreeWalk::Visit& visit);

  uint64_t count_ = 0;
  uint64_t digest_ = 0;
};
