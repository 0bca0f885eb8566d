#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

#include "files/EntryTimes.h"

// The claim a rename makes on its new name where nothing else takes a name
// without replacing what stands there (FAT and exFAT through FUSE, which
// have neither RENAME_NOREPLACE nor hard links): a placeholder made new
// under that name (see Placeholder), which the rename then replaces.
//
// The claim is recorded before it stands, so that the sweep after a process
// killed at any call knows what under the name is the claim and what is
// not: its record is an empty file ".trevant-claim-<mark>.<key>" beside it
// (the mark its maker's, see TransferTemporary: that of the copy or the
// source whose rename it is, where another record names the same name;
// the key, 16 hexadecimal digits of the name's SHA-256, names it without
// taking a block, which a full drive may not have). The claim is stamped
// for that mark, and the record is stamped as a placeholder is once the
// claim stands stamped, and dropped once the rename replaced it, so that
// with its maker gone:
// - an unstamped record says that the rename never came: under the name, a
//   placeholder stamped for the record's mark is the claim, and so is an
//   empty file whose time is the record's or one step of the drive's clock
//   later (the claim killed before its stamp);
// - a stamped one says that the rename may have come: only a placeholder
//   stamped for its mark there is the claim, the renamed entry (an empty
//   file too, maybe, or one dated or filled as a placeholder) having its
//   own times and text; where the record keeps the renamed entry's times,
//   a file there gets them back.
// A name found taken before the record stands is refused with nothing
// made. Only an empty file that someone else makes under the name within
// that step of a kill between the record and the claim is taken for the
// claim. Where the folder has no room left for the record, or for the
// claim beside it (a full drive whose folder would have to grow), the
// claim stands unrecorded, as `mv` still renames there: then only a
// placeholder stamped for the mark of another record that gives its name
// (a copy's, a source's) is known for a claim.
class NameClaim {
 public:
  // The name `name` of the folder `folderFd`, which must stay open while
  // this object is used, claimed for `mark` (a new mark of this process's
  // when empty).
  NameClaim(int folderFd, QByteArray name, QByteArray mark = {});

  // Records the claim, then makes it: 0, or errno (EEXIST when the name is
  // taken) with nothing left. `renamedTimes` are those of the entry the
  // rename brings, read before it where the rename dates what it renames
  // (fusefat): its record keeps them (in its name, which takes no block),
  // for the sweep to give back should this process be killed between the
  // rename and giving them back itself, before taken().
  int make(const std::optional<EntryTimes>& renamedTimes = std::nullopt);
  // The rename replaced the claim: drops the record.
  void taken();
  // The rename failed: removes the claim, then the record.
  void withdraw();

  // Whether `name` is the name of a claim's record.
  static bool isRecordName(std::string_view name);
  // Whether it is, and its maker is gone: a process of this user's, or of
  // root's (whose helpers rename for her).
  static bool isLeftRecordName(std::string_view name);
  // Whether the entry `name` of `folderFd` is the record of a claim of
  // this user's or root's, its maker live or gone.
  static bool isRecordOfOurs(int folderFd, std::string_view name);
  // Finishes in `folderFd` the claims of this user's (or root's) whose
  // makers are gone: removes what each record tells is the claim, then the
  // record.
  static void sweepLeft(int folderFd);

 private:
  void dropRecord();

  int folderFd_;
  QByteArray name_;
  QByteArray mark_;
  QByteArray record_;  // empty while no record stands
};
