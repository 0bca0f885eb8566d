#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/FolderTreeWalk.h"
#include "transfer/CopiedLinks.h"
#include "transfer/TreeSummary.h"

// The copy of one entry and everything below it, made while a
// FolderTreeWalk walks the source: every entry is made new at the
// destination and never over anything (O_EXCL, mkdirat, symlinkat,
// mknodat, linkat), and given the source's mode, times, extended attributes
// and, as root, owner. Folders are made private while they fill and get
// their own mode and times after their contents. Hard-linked entries are
// linked once, to the copy an earlier item of the run made when there is
// one; where the destination's drive has no hard links (FAT, exFAT), each
// further name gets a copy of its own. What it made is remembered, so that
// a copy that fails can take back exactly that, and what it read is
// summarised, times included, so that a source changed after it was read
// can be told.
class ItemTreeCopy : public FolderTreeWalk::Visitor {
 public:
  // Copies into the folder `destinationFd` under `destinationName`. Once
  // `abandon` (when given) reads true, the next entry fails the walk with
  // ECANCELED, so that the copy is taken back rather than finished. A
  // source already copied by an earlier item (`earlier`, when given) is
  // linked to that copy.
  ItemTreeCopy(int destinationFd, std::string destinationName, const std::atomic<bool>* abandon = nullptr,
               const CopiedLinks* earlier = nullptr);
  ~ItemTreeCopy() override;
  ItemTreeCopy(const ItemTreeCopy&) = delete;
  ItemTreeCopy& operator=(const ItemTreeCopy&) = delete;

  int entry(const FolderTreeWalk::Visit& visit) override;
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override;
  int leaveFolder(const FolderTreeWalk::Visit& visit, int fd) override;

  // Removes what this copy made, newest first, and nothing else: a folder
  // someone else put an entry into stays.
  void takeBack();

  // The source as this copy read it: each entry as examined before its
  // data or contents were copied.
  const TreeSummary& sourceAsRead() const { return sourceAsRead_; }

  // Where a walk that failed failed on the copy's side (making or writing
  // an entry there: a full or read-only destination, say), as a path from
  // the destination's name down; empty when it failed reading the source.
  const std::string& destinationFailure() const { return destinationFailure_; }

  // The hard-linked sources this copy copied (not linked), each to the path
  // of its copy relative to the destination folder.
  const CopiedLinks::Copies& copies() const { return linked_; }

  // How many names of hard-linked sources arrived as copies of their own,
  // not as links, their destination's drive having no hard links.
  uint64_t namesCopiedApart() const { return namesCopiedApart_; }

 private:
  struct Made {
    std::string path;  // relative to the destination folder
    bool folder;
  };

  int folderFd() const { return folders_.empty() ? destinationFd_ : folders_.back(); }
  const char* nameFor(const FolderTreeWalk::Visit& visit) const;
  std::string madePath(const FolderTreeWalk::Visit& visit) const;
  void remember(const FolderTreeWalk::Visit& visit, bool folder);
  int copyFile(const FolderTreeWalk::Visit& visit);
  int copyLink(const FolderTreeWalk::Visit& visit);
  int copySpecial(const FolderTreeWalk::Visit& visit);
  // A copy of the entry as an entry of its own: a file, link or special.
  int copyOfItsOwn(const FolderTreeWalk::Visit& visit);
  int linkAgain(const FolderTreeWalk::Visit& visit, const std::string& firstPath);
  // Owner (as root), mode, extended attributes and times of an opened copy.
  int finishOpened(const FolderTreeWalk::Visit& visit, int fromFd, int toFd);
  // The same for a copy that is not opened (links, FIFOs, sockets, devices).
  int finishAt(const FolderTreeWalk::Visit& visit, const char* name);
  // Answers `error`, which the copy of `visit` met on the destination's
  // side, and remembers where.
  int failedAtDestination(const FolderTreeWalk::Visit& visit, int error);
  // The same for an error of a call that reads the source and writes the
  // copy: only one that writing alone gives counts as the destination's.
  int failedReadingOrWriting(const FolderTreeWalk::Visit& visit, int error);

  bool abandoned() const { return abandon_ && abandon_->load(std::memory_order_relaxed); }

  int destinationFd_;
  std::string destinationName_;
  const std::atomic<bool>* abandon_;
  const CopiedLinks* earlier_;
  bool root_;
  std::vector<int> folders_;  // the copies of the folders being walked
  std::vector<Made> made_;
  // (device, inode) of hard-linked sources to the path of their first copy.
  CopiedLinks::Copies linked_;
  TreeSummary sourceAsRead_;
  std::string destinationFailure_;
  // Whether the destination's drive refused a hard link: the names that
  // follow are copied at once.
  bool linksRefused_ = false;
  uint64_t namesCopiedApart_ = 0;
};
