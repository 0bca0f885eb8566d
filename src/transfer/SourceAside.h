#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

class CheckedTree;

// The source of a move across file systems, put aside under a hidden name
// in its own folder while its copy is checked and put in place: a program
// that reopens a file of it by its path then fails, instead of writing into
// what is about to be removed. Its own name and its identity (device and
// inode; on a FUSE drive, which may number its entries anew, its kind) are
// recorded beside it first (see TransferRecord), and the aside name tells
// how far the move got (see TransferTemporary for the names), so that the
// sweep can finish a move whose process was killed: a source still aside
// gets its name back, one marked moved (its copy whole and in place) is
// removed, whoever owns it, as long as it is the entry the record names.
// A name too long for a record of one entry is left out of it and kept by
// the record of the move's copy (see keptByCopy), so that a source on a
// full disk takes as few new entries as any; where a full file system has
// no block left for a record's text (FAT, exFAT, whose records are files),
// the record here is empty and the copy's record keeps the whole text.
class SourceAside {
 public:
  // The entry `name` of the folder `parentFd`, which must stay open while
  // this object is used.
  SourceAside(int parentFd, QByteArray name);

  // Records the entry's name and identity beside it, and reserves the
  // hidden names it takes later (links that need no block, which free their
  // place in the folder for the entry just before it takes the name): 0, or
  // errno with nothing made. Made before the source is copied, so that a
  // folder where no record can be made, or that has no room for the names,
  // fails the move before anything is copied.
  int record();
  // What the record left out, for the record of the move's copy to keep
  // (set by record()): nothing, the entry's name, or the whole text, the
  // record here being empty.
  const QByteArray& keptByCopy() const { return keptByCopy_; }
  // Whether only the copy's record tells which entry this is (the record
  // here being empty): that record must then stand for as long as this
  // one does, whatever else happens to the copy.
  bool identifiedByCopyOnly() const { return identifiedByCopyOnly_; }
  // Whether the record stands (made and not dropped yet).
  bool holdsRecord() const { return recorded_; }
  // Drops the record (and reservations) of a source that was never set aside.
  void forget() { dropRecord(); }
  // Renames the recorded entry to its aside name: 0, or errno with the
  // entry at its own name (EAGAIN when another entry took that name since
  // it was recorded).
  int setAside();
  // The mark (see TransferTemporary) its hidden names and its record carry.
  const QByteArray& mark() const { return mark_; }
  // The entry's name in the folder now.
  const QByteArray& currentName() const { return current_; }
  // Gives the entry back its own name or, when that was taken meanwhile,
  // the first free numbered one ("name 1.ext"), then drops the record: 0
  // with `restoredName` set, or errno.
  int putBack(QByteArray& restoredName);
  // Marks the entry as a source whose copy is whole and in place, to be
  // removed whatever happens next: 0, or errno.
  int markMoved();
  // Removes what of the entry `checked` saw as it is now, bottom up, then
  // the record: 0, or errno with `failedPath` (from the current name down)
  // telling where. Anything else (made, written or mounted in it since the
  // check) stays with the folders holding it, under the current name, and
  // `keptUnchecked` is set: the record stays until it is put back.
  int remove(const CheckedTree& checked, std::string& failedPath, bool& keptUnchecked);

  // The copy of a move, put in place: the entry `name` of `folderFd`.
  struct PlacedCopy {
    int folderFd;
    QByteArray name;
  };

  // What the sweep does with the entries a move whose process is gone left
  // in `folderFd` under `mark` (their names without the prefix), given the
  // text of the record that this user made for them: removes a source
  // marked moved, and one still aside once `placed` (the copy its move
  // put in place) matches it; gives one still aside otherwise its name
  // back, after the claims a put back killed before its rename left under
  // that name or a numbered form of it (see NameClaim); once no source
  // lies aside, removes the names reserved and not taken. An entry that is not the one
  // recorded is left alone. `kept` is what the copy's record keeps of a record that left it
  // out (its name, or its whole text for an empty record); a source still
  // aside whose name is known to neither stays aside, and an empty record
  // completed by nothing names no entry. True when something was finished.
  static bool recover(int folderFd, std::string_view mark, const QByteArray& recordText,
                      const std::optional<PlacedCopy>& placed = std::nullopt, const QByteArray& kept = {});
  // Whether a source of `mark` still lies aside or marked moved in `folderFd`.
  static bool holdsEntries(int folderFd, std::string_view mark);
  // The same, counting only the entry that the record (`recordText`
  // completed by `kept`, as for recover) names: no reserved name.
  static bool holdsRecordedEntry(int folderFd, std::string_view mark, const QByteArray& recordText,
                                 const QByteArray& kept);
  // Whether `recordText` may be what record() wrote: empty, or an identity,
  // "/" and a name or nothing. The record of a copy (see HiddenCopy::make)
  // never is, unless its copy's name looks like an identity.
  static bool readsAsSourceRecord(const QByteArray& recordText);

 private:
  void dropRecord();
  // Removes the reservation at `name` when it is still there.
  void freeReserved(const QByteArray& name);

  int parentFd_;
  QByteArray name_;
  QByteArray mark_;
  QByteArray identity_;  // the recorded entry's identity (see SourceAside.cpp)
  QByteArray aside_;
  QByteArray moved_;
  QByteArray current_;
  QByteArray keptByCopy_;
  bool identifiedByCopyOnly_ = false;
  bool recorded_ = false;
};
