#pragma once

#include <cstdint>
#include <unordered_map>

#include "transfer/TreeSummary.h"

// The summary of a tree (see TreeSummary) that also keeps which entries it
// saw and how they were then: what a move checked of its source, so that
// removing the source removes only that, and anything made or written in
// it after the check stays.
class CheckedTree : public TreeSummary {
 public:
  int entry(const FolderTreeWalk::Visit& visit) override;
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override;

  // Whether the entry examined as `status` (in full) is one this summary
  // saw: the same folder, or the same file, link or other entry with the
  // same size and modification time. The start alone, renamed by the move
  // (put aside, marked moved) on a drive whose renames set times (fusefat,
  // which stamps the rename's and dates no write), is judged by its size
  // and identity; on any other its time tells a write as anywhere.
  bool holds(const FolderTreeWalk::Status& status) const;

 private:
  struct Seen {
    bool folder;
    uint64_t size;
    int64_t modifiedSeconds;
    uint32_t modifiedNanoseconds;
    bool timesTell;
  };
  void keep(const FolderTreeWalk::Visit& visit);

  std::unordered_map<uint64_t, Seen> seen_;  // by inode: the tree lies on one file system
};
