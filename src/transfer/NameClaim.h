#pragma once

#include <QByteArray>
#include <string_view>

// The claim a rename makes on its new name where nothing else takes a name
// without replacing what stands there (FAT and exFAT through FUSE, which
// have neither RENAME_NOREPLACE nor hard links): a placeholder made new
// under that name (see Placeholder), which the rename then replaces.
//
// The claim is recorded before it stands, so that the sweep after a process
// killed at any call knows what under the name is the claim and what is
// not: its record is an empty file ".trevant-claim-<mark>.<key>" beside it
// (the mark its maker's, see TransferTemporary; the key, 16 hexadecimal
// digits of the name's SHA-256, names it without taking a block, which a
// full drive may not have). The record is stamped as a placeholder is once
// the claim stands stamped, and dropped once the rename replaced it, so
// that with its maker gone:
// - an unstamped record says that the rename never came: under the name, a
//   stamped placeholder is the claim, and so is an empty file whose time is
//   the record's or one step of the drive's clock later (the claim killed
//   before its stamp);
// - a stamped one says that the rename may have come: only a stamped
//   placeholder there is the claim, the renamed entry (an empty file too,
//   maybe) having its own times.
// A name found taken before the record stands is refused with nothing
// made. Only an empty file that someone else makes under the name within
// that step of a kill between the record and the claim is taken for the
// claim. Where the folder has no room left for the record, or for the
// claim beside it (a full drive whose folder would have to grow), the
// claim stands unrecorded, as `mv` still renames there: then only a stamped
// placeholder under a name that another record gives (a copy's, a
// source's) is known for a claim.
class NameClaim {
 public:
  // The name `name` of the folder `folderFd`, which must stay open while
  // this object is used.
  NameClaim(int folderFd, QByteArray name);

  // Records the claim, then makes it: 0, or errno (EEXIST when the name is
  // taken) with nothing left.
  int make();
  // The rename replaced the claim: drops the record.
  void taken();
  // The rename failed: removes the claim, then the record.
  void withdraw();

  // Whether `name` is the name of a claim's record.
  static bool isRecordName(std::string_view name);
  // Whether it is, and its maker is gone.
  static bool isLeftRecordName(std::string_view name);
  // Finishes in `folderFd` the claims of this user's whose makers are gone:
  // removes what each record tells is the claim, then the record.
  static void sweepLeft(int folderFd);

 private:
  void dropRecord();

  int folderFd_;
  QByteArray name_;
  QByteArray record_;  // empty while no record stands
};
