#include "transfer/CheckedTree.h"

int CheckedTree::entry(const FolderTreeWalk::Visit& visit) {
  keep(visit.status);
  return TreeSummary::entry(visit);
}

int CheckedTree::enterFolder(const FolderTreeWalk::Visit& visit, int fd) {
  keep(visit.status);
  return TreeSummary::enterFolder(visit, fd);
}

void CheckedTree::keep(const FolderTreeWalk::Status& status) {
  seen_[status.stx_ino] = Seen{S_ISDIR(status.stx_mode), status.stx_size, status.stx_mtime.tv_sec,
                               status.stx_mtime.tv_nsec};
}

bool CheckedTree::holds(const FolderTreeWalk::Status& status) const {
  const auto found = seen_.find(status.stx_ino);
  if (found == seen_.end()) return false;
  const Seen& seen = found->second;
  if (seen.folder != S_ISDIR(status.stx_mode)) return false;
  // Removing what a folder held changes its times: a folder is the one
  // seen by its inode alone. A file's times do not change when another of
  // its links goes.
  if (seen.folder) return true;
  return seen.size == status.stx_size && seen.modifiedSeconds == status.stx_mtime.tv_sec &&
         seen.modifiedNanoseconds == status.stx_mtime.tv_nsec;
}
