#pragma once

#include <cstdint>

#include "files/FolderTreeWalk.h"

// What a tree holds, told short: how many entries, and a sum over them of a
// hash of each entry's place, type and size (a folder's size is left out:
// it depends on the file system). Two trees that summarise alike have, but
// for a hash collision, the same entries of the same types and sizes in the
// same places, which is what a copy is checked by before its source goes.
// Each entry's modification and status-change times are summed apart: a
// copy cannot take the status-change time, but the source can be checked
// by them against the summary taken while it was copied, so that an entry
// written or changed after its data was read is noticed even when its size
// stayed the same. The start's own times are kept on their own: renaming
// the start (a move puts its source aside) changes its status-change time,
// and some drivers set its modification time too (fusefat).
class TreeSummary : public FolderTreeWalk::Visitor {
 public:
  int entry(const FolderTreeWalk::Visit& visit) override;
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override;

  // The summary of the entry `name` of folder `parentFd`, or the errno that
  // stopped reading it.
  static int of(int parentFd, const char* name, TreeSummary& summary);

  uint64_t count() const { return count_; }
  uint64_t digest() const { return digest_; }
  // Whether the same entries have the same types, sizes and times as when
  // `earlier` was taken of them, the start renamed since: but for its
  // status-change time, which the rename set, and with the modification
  // time `renamed` (the start examined just after the rename) has.
  bool unchangedSinceRenamed(const TreeSummary& earlier, const FolderTreeWalk::Status& renamed) const {
    return *this == earlier && times_ == earlier.times_ && startModified_ == modifiedTime(renamed);
  }
  // Whether `start`, the start entry examined now, has the modification and
  // status-change times it had in this summary.
  bool startUnchangedAt(const FolderTreeWalk::Status& start) const {
    return changedTime(start) == startChanged_ && modifiedTime(start) == startModified_;
  }
  friend bool operator==(const TreeSummary& a, const TreeSummary& b) {
    return a.count_ == b.count_ && a.digest_ == b.digest_;
  }

 private:
  void add(const FolderTreeWalk::Visit& visit);
  static uint64_t changedTime(const FolderTreeWalk::Status& status);
  static uint64_t modifiedTime(const FolderTreeWalk::Status& status);

  uint64_t count_ = 0;
  uint64_t digest_ = 0;
  uint64_t times_ = 0;
  uint64_t startChanged_ = 0;
  uint64_t startModified_ = 0;
};
