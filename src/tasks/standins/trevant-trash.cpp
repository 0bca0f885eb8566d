// trevant-trash: moves entries into the freedesktop.org Trash of one user,
// as the root shell loop does on that user's behalf.
//
//   trevant-trash < words
//
// The program takes no arguments: its standard input holds the words of its
// command line, each ended by a NUL byte, so that no process listing (which
// every local user can read, /proc/<pid>/cmdline) shows which items a user
// removes. The words are
//
//   [--uid U --gid G --home-trash T] [--expect DEV:INO
//   [--expect-folder DEV:INO] [--scan-began SECONDS.NANOSECONDS [--scanned INODES]]
//   [--hand-over-since SECONDS.NANOSECONDS [--former-owner UID]]] [--] path...
//
// With the three options the program acts for user U: the home trash is T,
// opened (and made when missing) with U:G's rights alone, and folders and
// info files made elsewhere are owned by U:G (the caller must be root when
// U:G are not its own); of what is moved into U's trash, what was the
// entry's owner's is then given to U:G, each folder taken from that owner
// before it is read and left writable by U alone (a third user's entry, a
// non-folder with several hard links, a device node and anything mounted
// stay as they are: see TreeOwnership), and only what the scan saw: an
// entry below it whose inode number --scanned does not list (the scan's
// entries below the item, ScannedEntries::inodesText), or that changed
// since the scan began (--scan-began), keeps its owner for good, and the
// entry's line says so (without --scanned nothing below the entry is
// given). What could not be given is said on the entry's line and noted,
// and the next run into that trash gives it, as the scan read it
// (PendingHandover). Without them, the caller's own Trash.
//
// Each path's folder is opened once, name by name, a link on the way
// followed only when root or the user acted for (U, else the caller) owns
// it (a home folder may be a link; one another user owns is refused with
// "is reached through a link another user owns"), and everything after is
// done through that descriptor with the entry's name, never by path: the
// entry is examined and moved there, and no folder on the path swapped for
// a link meanwhile can redirect the move. With --expect (allowed with
// exactly one path), the entry must be that file-system object, DEV:INO as
// FileIdentity::text() writes it (st_dev and st_ino in decimal); with
// --expect-folder the folder opened must be that one, and with --scan-began
// (FileMoment::text()) the entry and that folder must have been made (born,
// or where the file system keeps no birth time, last changed) before that
// moment: an inode number is handed out again once its object is gone (on a
// FAT or exFAT drive, whose driver gives every time, the times tell nothing
// of that and the identity alone counts). A missing entry, or another one
// put at its name or in another folder, is
// refused with "is no longer the item that was chosen" (an entry changed
// after that moment where the file system keeps no birth time, with "changed
// since the scan"). --expect is required
// when acting for U or as root.
//
// With --hand-over-since (FileMoment::text(); only with the three options
// and --expect) the path is an item U's own rights already moved into U's
// Trash, where what of it another user owned is U's to keep but not to
// remove: nothing is moved, and what of it was its owner's is given to U:G
// as for an item moved here (FreedesktopTrash::handOverEntry), and only
// what the scan read below it as it read it (--scanned): the rest is no
// part of what U chose and keeps its owner, a folder with all it holds.
// The
// entry's folder must be the files/ folder of the Trash that takes an item
// on its device, opened with U's rights, and the entry the chosen object;
// else it is refused with "is no longer the item that was chosen". With
// --scan-began, the item must have been born before it where its file
// system keeps births (where it keeps none, the move stamped its only
// time). An item still the other user's that changed itself after that
// moment (renamed, or anything moved into or out of it) is refused with
// "changed since it went to the Trash", whatever its file system keeps. An
// item that is U's own is given nothing, only looked at, unless
// --former-owner names the other user (neither root nor U) whose entries in
// it U cannot remove: what of it was his is then given the same way, U's folders in it closed to others,
// a third user's entries left theirs. The
// handover is noted first, so that the next run into that Trash finishes
// what a killed one left. No flags are cleared and no folder of root's is
// made beside the entry.
//
// An entry's immutable and append-only flags, and its folder's, are cleared
// through descriptors (the entry opened without following a link and
// checked to be the chosen object) only for the calls that take the entry
// out of its folder, once the Trash is open, and the folder's are set back
// right after; an entry that stays or goes back, under whatever name,
// keeps its flags. The folder's flags are written down where only root
// writes before they are lifted (LiftedFlagsNote), and, acting for U, the
// entry's in the record of the folder it is taken into (AsideFolder), so
// that the next run gives back what a killed one could not. A link is moved
// itself, never its target. Acting for U, the
// info file is written and its name taken before anything else, the entry
// is then taken into a folder of root's beside it, whose record notes its
// place in files/, and checked there; an object refused goes back under its
// name or, when that is taken by then, a free numbered name beside it (a
// random number when all are), and the refusal says which, or where it
// stays when it cannot go back at all. Before that, what a killed run left
// in such folders there is finished (AsideFolder::recover), whatever their
// name: an entry already moved on into U's Trash is given to U. An entry
// not found at its name is looked for again once they are finished, since a
// killed run may have held it aside.
//
// One line per path on standard output, tab-separated (for a handover, the
// path is the one handed, the item's in the Trash, and the path in the
// Trash names the same item through the Trash folder found for it):
//   trashed <path> <path in the Trash>
//   trashed <path> <path in the Trash> <what in it is still another user's>
//   trashed <path> <path in the Trash> <that, or nothing> <what else in it
//           the user cannot remove>
//   trashed <path> <path in the Trash> <that, or nothing> <that, or
//           nothing> <what in it stays another user's for good, the scan
//           not having seen it as it is now>
//   refused <path> <reason>
// (the reason ends with where root put back what it had set aside, when
// not under its own name) with the paths written on one line (backslash, control bytes and bytes
// that are not UTF-8 escaped). Each refusal is also explained on standard
// error. Exit status: 0 when every path was trashed, 1 when any was refused,
// 2 for words it does not understand (an argument, input not ended by a NUL
// byte, an unknown or repeated option, a bad value, --expect with other than
// one path or missing where it is required, --expect-folder or --scan-began
// without --expect, --scanned without --scan-began, --hand-over-since without --expect or the three
// options, --former-owner without --hand-over-since, no path).
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "HelperWords.h"
#include "StandInEntry.h"
#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "rootfiles/ChosenEntry.h"
#include "transfer/FileOperationOutcome.h"
#include "trash/FreedesktopTrash.h"

namespace {

constexpr int kAllTrashed = 0;
constexpr int kSomeRefused = 1;
constexpr int kUsage = 2;

struct CommandLine {
  std::optional<FreedesktopTrash> trash;
  std::optional<FileIdentity> expected;
  ChosenEntry::Scan scan;
  // For an item already in the user's Trash: what of it is handed over.
  std::optional<FileMoment> handOverSince;
  // For such an item that was hers: whose entries in it are handed over.
  std::optional<uid_t> formerOwner;
  // The user whose links may be followed besides root's.
  uid_t linkOwner = ::getuid();
  std::vector<QByteArray> paths;
};

std::optional<CommandLine> parse(const std::vector<std::string>& words) {
  std::optional<HelperWords> given = HelperWords::parse(words, HelperWords::Helper::trash);
  if (!given || given->paths.empty()) return std::nullopt;
  if (given->expected && given->paths.size() != 1) return std::nullopt;
  CommandLine line;
  const int forUser = int(given->uid.has_value()) + int(given->gid.has_value()) + int(given->homeTrash.has_value());
  if (forUser == 3) {
    line.linkOwner = *given->uid;
    line.trash.emplace(*given->homeTrash, *given->uid, *given->gid);
  } else if (forUser == 0) {
    line.trash.emplace();
  } else {
    return std::nullopt;
  }
  line.expected = given->expected;
  line.scan = given->scan;
  line.handOverSince = given->handOverSince;
  line.formerOwner = given->formerOwner;
  line.paths = std::move(given->paths);
  return line;
}

struct Report {
  bool trashed = false;
  QByteArray result;  // the path in the Trash, or the reason
  // For an entry trashed: what in it the handover left another user's
  // (a later run gives it where it can), what else in it the user cannot
  // remove, and what in it stays another user's for good, not being as the
  // scan read it.
  QByteArray notHandedOver = {};
  QByteArray unremovable = {};
  QByteArray kept = {};
};

// What in an entry trashed is still another user's, in words.
QByteArray notHandedOverText(const FileOperationOutcome& outcome) {
  if (outcome.notHandedOver == 0) return {};
  QByteArray why;
  if (outcome.notHandedOverBecause) why = " (" + QByteArray(std::strerror(outcome.notHandedOverBecause)) + ')';
  if (outcome.notHandedOver == 1) return "1 entry in it is still another user's: " + outcome.firstNotHandedOver + why;
  return QByteArray::number(qulonglong(outcome.notHandedOver)) + " entries in it are still another user's, the first: " +
         outcome.firstNotHandedOver + why;
}

// What in an entry trashed stays another user's for good, in words.
QByteArray keptText(const FileOperationOutcome& outcome) {
  if (outcome.keptNotScanned == 0) return {};
  if (outcome.keptNotScanned == 1)
    return "1 entry in it stays its owner's, the scan not having seen it as it is now: " + outcome.firstKeptNotScanned;
  return QByteArray::number(qulonglong(outcome.keptNotScanned)) +
         " entries in it stay their owners', the scan not having seen them as they are now, the first: " +
         outcome.firstKeptNotScanned;
}

// What a run made of one entry it trashed or handed over.
Report doneWith(const FileOperationOutcome& outcome) {
  return {true, outcome.path, notHandedOverText(outcome), outcome.unremovableWords(), keptText(outcome)};
}

// The item at `path`, already in the user's Trash, handed over to her:
// nothing moves, so no flags are cleared and no folder is made beside it.
// The item is no longer in the folder the scan read it in, and where its
// file system keeps no birth its only time is what her move stamped: the
// scan's beginning is checked against its birth alone, by handOverEntry.
Report handOverOne(const CommandLine& line, const QByteArray& path) {
  const ChosenEntry entry(path, line.expected, line.linkOwner,
                          ChosenEntry::Scan{line.scan.folder, std::nullopt, line.scan.entries});
  if (entry.error()) return {false, entry.reason()};
  const FileOperationOutcome outcome =
      line.trash->handOverEntry(entry, *line.handOverSince, line.scan.began, line.formerOwner);
  if (outcome.sourceChanged) return {false, FreedesktopTrash::kChangedSinceMovedText};
  if (!outcome.succeeded()) return {false, StandInEntry::reasonOf(outcome.errnum, outcome.path, path)};
  return doneWith(outcome);
}

Report trashOne(const CommandLine& line, const QByteArray& given) {
  std::string reason;
  const std::optional<QByteArray> path = StandInEntry::entryPath(given, reason);
  if (!path) return {false, QByteArray::fromStdString(reason)};
  if (line.handOverSince) return handOverOne(line, *path);
  std::optional<ChosenEntry> chosen(std::in_place, *path, line.expected, line.linkOwner, line.scan);
  if (StandInEntry::finishedLeftoversBeside(*chosen)) chosen.emplace(*path, line.expected, line.linkOwner, line.scan);
  const ChosenEntry& entry = *chosen;
  if (entry.error()) return {false, entry.reason()};
  // The flags are cleared only for the calls that take the entry out of
  // its folder (or put it back), once everything else is ready.
  StandInEntry::FolderUnlock folder(entry.parentFd());
  StandInEntry::EntryUnlock item(entry);
  StandInEntry::EntryFlagsLift lift(folder, &item);
  const FileOperationOutcome outcome = line.trash->trashEntry(entry, &lift);
  if (!outcome.succeeded()) {
    if (!lift.refusal().isEmpty()) return {false, lift.refusal()};
    return {false, StandInEntry::reasonOf(outcome.errnum, outcome.path, *path) +
                       StandInEntry::putBackNote(entry.parentPath(), outcome.putBackAs) +
                       StandInEntry::leftAsideNote(entry.parentPath(), outcome.leftAside)};
  }
  item.keepCleared();
  return doneWith(outcome);
}

using StandInEntry::oneLine;

}  // namespace

int main(int argc, char**) {
  const std::optional<std::vector<std::string>> words =
      argc == 1 ? StandInEntry::wordsOnInput() : std::nullopt;
  const std::optional<CommandLine> line = words ? parse(*words) : std::nullopt;
  if (!line) {
    std::cerr << "usage: trevant-trash < WORDS (each ended by a NUL byte: [--uid UID --gid GID --home-trash FOLDER] "
                 "[--expect DEV:INO [--expect-folder DEV:INO] [--scan-began SECONDS.NANOSECONDS [--scanned INODES]] "
                 "[--hand-over-since SECONDS.NANOSECONDS [--former-owner UID]]] [--] PATH...)"
              << std::endl;
    return kUsage;
  }
  int status = kAllTrashed;
  for (const QByteArray& path : line->paths) {
    const Report report = trashOne(*line, path);
    std::cout << (report.trashed ? "trashed\t" : "refused\t") << oneLine(path) << '\t' << oneLine(report.result);
    // Fields past the path in the Trash are given up to the last one that
    // says something.
    const QByteArray* const extras[] = {&report.notHandedOver, &report.unremovable, &report.kept};
    size_t given = std::size(extras);
    while (given > 0 && extras[given - 1]->isEmpty()) --given;
    for (size_t field = 0; field < given; ++field) std::cout << '\t' << oneLine(*extras[field]);
    std::cout << std::endl;
    if (!report.trashed) {
      std::cerr << "trevant-trash: cannot " << (line->handOverSince ? "hand over " : "move ") << oneLine(path)
                << (line->handOverSince ? " in the Trash: " : " to the Trash: ") << oneLine(report.result) << std::endl;
      status = kSomeRefused;
    }
  }
  return status;
}
