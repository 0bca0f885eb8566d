#pragma once

#include <QByteArray>
#include <optional>

#include "files/EntryTimes.h"

// The info file of an item being moved to a trash, written first under a
// hidden name of this process in info/ (with its record: see
// TransferTemporary and TransferRecord) and then linked under its own name,
// so that a process killed before the item reached files/ leaves an info
// file that a later sweep knows for its own: sweepLeft() removes it, unless
// its item is in files/ after all.
class TrashInfoDraft {
 public:
  // A new draft in the info folder `infoFd`, which must stay open while it
  // is used; see error(). `itemTimes` are the item's, read before it is
  // renamed into files/ where a rename dates what it renames (fusefat):
  // the draft's record keeps them, and the sweep gives them back to the
  // item should its trashing be killed between that rename and giving
  // them back itself.
  explicit TrashInfoDraft(int infoFd, const std::optional<EntryTimes>& itemTimes = std::nullopt);
  // Removes the hidden name and the record (and, unless kept, the info file
  // it was linked as).
  ~TrashInfoDraft();
  TrashInfoDraft(const TrashInfoDraft&) = delete;
  TrashInfoDraft& operator=(const TrashInfoDraft&) = delete;

  // 0, or why the draft could not be made.
  int error() const { return error_; }
  // The draft's file, open for writing.
  int fd() const { return fd_; }
  // Links the written draft as `infoName`, never over anything: 0, EEXIST
  // when the name is taken, or errno. A name linked before is unlinked.
  // Where there are no hard links (FAT, exFAT), the info file is a synced
  // copy of the draft, which the sweep knows by its text.
  int linkAs(const QByteArray& infoName);
  // Keeps the info file last linked: its item is in files/.
  void keep() { kept_ = true; }

  // Removes from the info folder `infoFd` of a trash whose files folder is
  // `filesFd` what this user's processes that are gone left, and root's
  // helpers that acted for her (only she and root make entries in her info
  // folder): their drafts,
  // the info files these were linked as whose items never reached files/
  // (an item that did gets the times the draft's record keeps for it), and
  // the drafts' records, with or without their drafts (a process killed
  // before it made its draft, or after it removed it, leaves the record
  // alone).
  static void sweepLeft(int infoFd, int filesFd);

 private:
  void unlinkInfo();
  int copyAs(const QByteArray& infoName);

  int infoFd_;
  QByteArray mark_;
  QByteArray name_;
  QByteArray infoName_;
  int fd_ = -1;
  int error_ = 0;
  bool kept_ = false;
};
