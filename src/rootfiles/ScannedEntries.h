#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/FileMoment.h"

// What the scan that chose an item read below it: the inode number of every
// entry it recorded there (all on the item's device, which a scan never
// leaves), and when that scan began. Root gives a user what of another's is
// in her Trash only where an entry is one of these and is still as the scan
// read it: whatever else is there (moved in after the scan, wherever from,
// or never read, behind a folder the user could not open) keeps its owner.
//
// An inode number is handed out again as soon as its object is gone, so a
// number alone does not tell the object the scan read from a newer one: an
// entry that changed since the scan began (its change time, which a write,
// a move, a new link, a change of owner or mode all stamp) is not taken for
// the one the scan read. A folder's change time moves whenever an entry
// comes or goes (root's own work in it among them), while its content is
// judged entry by entry: a folder is the one the scan read when it was born
// before the scan began, where its file system keeps births.
class ScannedEntries {
 public:
  // What an entry is to the handover.
  enum class Verdict {
    // Read by the scan, and that very object still.
    asScanned,
    // Not among what the scan read below the item.
    notScanned,
    // Its number was read, but the object changed since the scan began (or
    // is another one at that number).
    changedSince
  };

  // Nothing read: nothing below an item is as scanned.
  ScannedEntries() = default;
  // The entries `inodes` (in any order, repeats allowed), read by a scan
  // that began at `began`.
  ScannedEntries(FileMoment began, std::vector<uint64_t> inodes);

  // The verdict on the entry statx described (asked for STATX_TYPE,
  // STATX_INO, STATX_CTIME and STATX_BTIME), on the item's device.
  Verdict judge(const struct statx& status) const;
  // Whether the scan read an entry with this number.
  bool holds(uint64_t inode) const;
  // Whether a change at `changed` (a change time as the file system gave
  // it) may have come at or after the scan began: a time in whole seconds,
  // as file systems that keep no finer ones give it, may stand for any
  // moment of its second, the last one included.
  bool mayBeSince(const struct statx_timestamp& changed) const;

  // What both say the scan read: the entries both hold, from the earlier
  // beginning (none when either has none).
  ScannedEntries sharedWith(const ScannedEntries& other) const;

  const std::optional<FileMoment>& began() const { return began_; }
  size_t size() const { return inodes_.size(); }
  bool empty() const { return inodes_.empty(); }

  // The numbers in a short form a helper is handed and a note keeps: in
  // increasing order, each as its distance from the one before, in base
  // 36, separated by commas ("" for none). The moment travels apart.
  QByteArray inodesText() const;
  // What inodesText() writes, read back strictly with the scan's `began`;
  // none for anything else.
  static std::optional<ScannedEntries> parse(FileMoment began, const QByteArray& inodesText);
  // "<began> <inodes>", both as above, in one field of a note or record.
  QByteArray text() const;
  static std::optional<ScannedEntries> parse(const QByteArray& text);

  friend bool operator==(const ScannedEntries&, const ScannedEntries&) = default;

 private:
  std::optional<FileMoment> began_;
  // Sorted, each once.
  std::vector<uint64_t> inodes_;
};
