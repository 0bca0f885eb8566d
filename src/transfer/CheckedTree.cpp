#include "transfer/CheckedTree.h"

#include "mounts/FileSystemQuirks.h"

int CheckedTree::entry(const FolderTreeWalk::Visit& visit) {
  keep(visit);
  return TreeSummary::entry(visit);
}

int CheckedTree::enterFolder(const FolderTreeWalk::Visit& visit, int fd) {
  keep(visit);
  return TreeSummary::enterFolder(visit, fd);
}

void CheckedTree::keep(const FolderTreeWalk::Visit& visit) {
  const auto& status = visit.status;
  const bool start = visit.path.find('/') == std::string_view::npos;
  const bool timesTell = !start || !FileSystemQuirks::renameMaySetTimes(visit.parentFd);
  seen_[status.stx_ino] = Seen{S_ISDIR(status.stx_mode), status.stx_size, status.stx_mtime.tv_sec,
                               status.stx_mtime.tv_nsec, timesTell};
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
  if (seen.size != status.stx_size) return false;
  return !seen.timesTell ||
         (seen.modifiedSeconds == status.stx_mtime.tv_sec && seen.modifiedNanoseconds == status.stx_mtime.tv_nsec);
}
