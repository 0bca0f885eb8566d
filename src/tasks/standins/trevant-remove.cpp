// trevant-remove: removes one entry permanently, with everything inside it,
// as the root shell loop does on a user's behalf.
//
//   trevant-remove < words
//
// The program takes no arguments: its standard input holds the words of its
// command line, each ended by a NUL byte, so that no process listing (which
// every local user can read, /proc/<pid>/cmdline) shows which item a user
// removes. The words are
//
//   [--uid U] [--expect DEV:INO [--expect-folder DEV:INO]
//   [--scan-began SECONDS.NANOSECONDS]] [--] path
//
// The path's folder is opened once, name by name, a link on the way
// followed only when root or the user acted for (U, else the caller) owns
// it (a home folder may be a link; one another user owns is refused with
// "is reached through a link another user owns"), and everything after is
// done through that descriptor with the entry's name, never by path, so
// that no folder on the path swapped for a link meanwhile can redirect the
// removal. With --expect, the entry must be that file-system object,
// DEV:INO as FileIdentity::text() writes it (st_dev and st_ino in decimal);
// with --expect-folder the folder opened must be that one, and with
// --scan-began (FileMoment::text()) the entry and that folder must have been
// made (born, or where the file system keeps no birth time, last changed)
// before that moment: an inode number is handed out again once its object is
// gone (on a FAT or exFAT drive, whose driver gives every time, the times
// tell nothing of that and the identity alone counts). A missing entry, or
// another one put at its name or in another folder, is refused with "is no
// longer the item that was chosen" (an entry
// changed after the scan began where the file system keeps no birth time,
// with "changed since the scan"), and
// nothing is removed. --expect is required when acting for U or as root.
//
// Before anything is removed, the entry is moved into a folder only root can
// change, made in its own folder, and checked there to be the chosen object
// (another one goes back untouched); what cannot be removed goes back too,
// under its name or, when that is taken by then, a free numbered name
// beside it, which the refusal names. Before that, what a killed run left
// in such folders there is finished (AsideFolder::recover): the chosen
// object it was removing is removed, what of it cannot be removed and
// anything else goes back. An entry not found at its name is looked for
// again once they are finished, since a killed run may have held it aside;
// when that run was removing it, finishing that removal is this run's, and
// the line says removed or, since that run had begun, partly-removed.
//
// The immutable and append-only flags of the entry's folder and of the
// entry itself are cleared through descriptors (the entry opened without
// following a link and checked to be the chosen object) only for the calls
// that make that folder and take the entry into it, put it back or remove
// the folder; the folder's are set back right after each, and the entry's
// when it goes back, under whatever name. The folder's are written down
// where only root writes before they are lifted (LiftedFlagsNote), and the
// entry's in the record of the folder it is taken into (AsideFolder), so
// that the next run of either helper gives back what a killed one could
// not. The
// entry is removed as `rm -rf --one-file-system` would, relative to folder
// descriptors, at any depth with one folder open at a time
// (ClimbingTreeRemoval): a link is removed itself, never what it points to;
// nothing mounted below it is entered or removed, nor is what cannot be
// removed (it stays, with the folders holding it, and the rest goes); a
// mount point itself is refused.
//
// One line on standard output, tab-separated:
//   removed <path>
//   partly-removed <path> <what stays, and why>
//   refused <path> <reason>
// with the path written on one line (backslash, control bytes and bytes
// that are not UTF-8 escaped); partly-removed says that some of it went and
// the rest went back, as a refused entry does. A refusal or a partial
// removal is also explained on standard error. Exit status: 0 when the
// entry was removed, 1 when it was refused or only partly removed, 2 for
// words it does not understand (an argument, input not ended by a NUL
// byte, an unknown or repeated option, a bad DEV:INO, moment or uid, --expect
// missing where it is required, --expect-folder or --scan-began without --expect,
// other than exactly one path).
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HelperWords.h"
#include "StandInEntry.h"
#include "files/ClimbingTreeRemoval.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"
#include "rootfiles/AsideFolder.h"
#include "rootfiles/ChosenEntry.h"
#include "rootfiles/FlagsLift.h"

namespace {

constexpr int kRemoved = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

struct CommandLine {
  std::optional<FileIdentity> expected;
  ChosenEntry::Scan scan;
  // The user acted for, whose links may be followed besides root's.
  std::optional<uid_t> uid;
  QByteArray path;
};

std::optional<CommandLine> parse(const std::vector<std::string>& words) {
  const std::optional<HelperWords> given = HelperWords::parse(words, HelperWords::Helper::remove);
  if (!given || given->paths.size() != 1) return std::nullopt;
  return CommandLine{given->expected, given->scan, given->uid, given->paths.front()};
}

struct Report {
  bool removed = false;
  QByteArray reason;
  // Not removed whole, yet part of it went.
  bool partly = false;
};

constexpr char kOnlyPart[] = "only part of it was removed: ";

// Why a removal of the entry at `path` left something: `error` for the
// first entry left, `firstLeft`, named from the entry's own name down.
QByteArray whyLeft(int error, const std::string& firstLeft, const QByteArray& path) {
  const QByteArray below = QByteArray::fromStdString(firstLeft);
  const qsizetype slash = below.indexOf('/');
  const QByteArray concerned = slash < 0 ? path : path + below.mid(slash);
  return error == EBUSY && concerned != path ? "something mounted inside stays (" + concerned + ")"
                                             : StandInEntry::reasonOf(error, concerned, path);
}

// The removal of the chosen entry that a killed run began and this run
// finished in the entry's folder, open as `folderFd`: none when it finished
// no removal of that object, or the folder is not the one the scan read.
std::optional<AsideFolder::FinishedRemoval> finishedRemovalOf(const CommandLine& line, int folderFd,
                                                              const std::vector<AsideFolder::FinishedRemoval>& finished) {
  if (!line.expected) return std::nullopt;
  struct stat folder {};
  if (line.scan.folder && (::fstat(folderFd, &folder) != 0 || FileIdentity::of(folder) != *line.scan.folder))
    return std::nullopt;
  for (const AsideFolder::FinishedRemoval& removal : finished)
    if (removal.chosen == *line.expected) return removal;
  return std::nullopt;
}

// What the line says of the chosen entry at `path` in `folder` once the
// removal a killed run began is finished: removed, or, as that run had
// begun, only partly, what stays having gone back as a removal of its own
// puts it back.
Report reportOf(const AsideFolder::FinishedRemoval& removal, const QByteArray& path, const QByteArray& folder) {
  if (removal.error == 0) return {true, {}};
  const QByteArray note = StandInEntry::putBackNote(folder, removal.putBackAs) +
                          StandInEntry::leftAsideNote(folder, removal.leftIn);
  return {false, kOnlyPart + whyLeft(removal.error, removal.firstLeft, path) + note, true};
}

Report removeOne(const CommandLine& line) {
  std::string reason;
  const std::optional<QByteArray> path = StandInEntry::entryPath(line.path, reason);
  if (!path) return {false, QByteArray::fromStdString(reason)};
  const uid_t linkOwner = line.uid.value_or(::getuid());
  std::optional<ChosenEntry> chosen(std::in_place, *path, line.expected, linkOwner, line.scan);
  // A run killed while it removed the entry left it aside: finishing that
  // removal is this run's removal.
  std::vector<AsideFolder::FinishedRemoval> finished;
  const bool recovered = StandInEntry::finishedLeftoversBeside(*chosen, &finished);
  if (const std::optional<AsideFolder::FinishedRemoval> removal = finishedRemovalOf(line, chosen->parentFd(), finished))
    return reportOf(*removal, *path, chosen->parentPath());
  if (recovered) chosen.emplace(*path, line.expected, linkOwner, line.scan);
  const ChosenEntry& entry = *chosen;
  if (entry.error()) return {false, entry.reason()};
  if (entry.isMountPoint()) return {false, "is a mount point"};
  // What a killed run left set aside in this folder is finished first.
  AsideFolder::recover(entry.parentFd());
  // The flags are cleared only for the calls that take the entry out of
  // its folder (or put it back), and set back right after.
  StandInEntry::FolderUnlock folder(entry.parentFd());
  StandInEntry::EntryFlagsLift lift(folder, nullptr);
  // The entry is first moved into a folder of root's own and checked
  // there, so that no one can exchange it for another object before it is
  // removed; what cannot be removed goes back.
  std::optional<AsideFolder> aside(std::in_place);
  const FileImmutability::Flags folderFlags =
      FileImmutability::ofOpen(entry.parentFd()).value_or(FileImmutability::Flags{});
  // The entry's own flags are recorded with it and lifted by the aside
  // folder right before it is taken in; it gets them back wherever it goes
  // back.
  const FileImmutability::Flags entryFlags =
      FileImmutability::ofEntryAt(entry.parentFd(), entry.name()).value_or(FileImmutability::Flags{});
  const auto dropAside = [&] {
    FlagsLift::around(&lift, [&] {
      aside.reset();
      return 0;
    });
  };
  const int taken = FlagsLift::around(&lift, [&] {
    if (const int error = aside->make(entry.parentFd(), entry.status().st_dev, AsideFolder::Purpose::remove,
                                      entry.identity(), entry.nameBytes(), folderFlags, entryFlags))
      return error;
    return aside->takeIn();
  });
  // What could not leave the aside folder at all stays there, and the
  // refusal says where.
  const auto notes = [&] {
    return StandInEntry::putBackNote(entry.parentPath(), aside->putBackAs()) +
           (aside->holdsEntry() ? StandInEntry::leftAsideNote(entry.parentPath(), aside->leftIn()) : QByteArray());
  };
  if (taken != 0) {
    const QByteArray note = notes();
    dropAside();
    if (!lift.refusal().isEmpty()) return {false, lift.refusal()};
    return {false, ChosenEntry::describe(taken) + note};
  }
  const ClimbingTreeRemoval::Outcome removal =
      ClimbingTreeRemoval::remove(aside->folderFd(), AsideFolder::entryName(), entry.identity());
  QByteArray note;
  if (!removal.whole()) {
    FlagsLift::around(&lift, [&] { return aside->putBack(); });
    note = notes();
  }
  dropAside();
  if (removal.whole()) return {true, {}};
  const QByteArray why = whyLeft(removal.error, removal.firstLeft, *path);
  // Once anything went, the item is no longer what the user chose: the
  // line says what was done.
  if (removal.partly()) return {false, kOnlyPart + why + note, true};
  return {false, why + note};
}

using StandInEntry::oneLine;

}  // namespace

int main(int argc, char**) {
  const std::optional<std::vector<std::string>> words =
      argc == 1 ? StandInEntry::wordsOnInput() : std::nullopt;
  const std::optional<CommandLine> line = words ? parse(*words) : std::nullopt;
  if (!line) {
    std::cerr << "usage: trevant-remove < WORDS (each ended by a NUL byte: [--uid UID] [--expect DEV:INO "
                 "[--expect-folder DEV:INO] [--scan-began SECONDS.NANOSECONDS]] [--] PATH)"
              << std::endl;
    return kUsage;
  }
  const Report report = removeOne(*line);
  if (report.removed) {
    std::cout << "removed\t" << oneLine(line->path) << std::endl;
    return kRemoved;
  }
  std::cout << (report.partly ? "partly-removed\t" : "refused\t") << oneLine(line->path) << '\t'
            << oneLine(report.reason) << std::endl;
  std::cerr << "trevant-remove: cannot remove " << oneLine(line->path) << ": " << oneLine(report.reason) << std::endl;
  return kRefused;
}
