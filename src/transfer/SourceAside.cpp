#include "transfer/SourceAside.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "files/DirectoryReader.h"
#include "files/EntryTimes.h"
#include "files/FolderTreeWalk.h"
#include "files/NumberedName.h"
#include "files/TreeRemoval.h"
#include "mounts/FileSystemQuirks.h"
#include "transfer/CheckedTree.h"
#include "transfer/NameClaim.h"
#include "transfer/NoReplaceRename.h"
#include "transfer/Placeholder.h"
#include "transfer/RecordFile.h"
#include "transfer/TransferRecord.h"
#include "transfer/TransferTemporary.h"
#include "transfer/TreeSummary.h"

namespace {

// How many numbered names a source put back tries when its own was taken.
constexpr int kPutBackTries = 1000;

QByteArray asideEntryName(std::string_view prefix, std::string_view mark) {
  return QByteArray(prefix.data(), qsizetype(prefix.size())) + QByteArray(mark.data(), qsizetype(mark.size()));
}

bool isEntryName(const QByteArray& name) {
  return !name.isEmpty() && name.size() <= NAME_MAX && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\0');
}

// What a reserved name holds until the source takes it: a link whose short
// target needs no block, made before the source is copied, so that a
// folder whose entries fill its last block has room for the hidden names
// the source takes after the copy (a renamed entry goes where its new name
// falls; the name's own place is freed for it just before).
// A file system without links (FAT, exFAT) has a placeholder instead, an
// empty file which needs no block there either, stamped for the move's mark
// (which the reserved name carries) so that it is told from a source
// without an identity (see identityText) that is empty, or dated or filled
// as some placeholder once was. One whose maker was killed before it
// stamped it is told by where it lies: see RecordedEntry::liesAside.
constexpr char kReservedTarget[] = "reserved";

int reserve(int folderFd, const char* name, std::string_view mark) {
  if (::symlinkat(kReservedTarget, folderFd, name) == 0) return 0;
  const int error = errno;
  if (!RecordFile::refusesLinks(error)) return error;
  // A full folder that cannot grow for the name is a lack of room.
  return FileSystemQuirks::lackOfRoomAsSuch(folderFd, Placeholder::make(folderFd, name, mark));
}

bool isReservation(int folderFd, const char* name, std::string_view mark) {
  if (Placeholder::isStamped(folderFd, name, mark)) return true;
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID, status) != 0) return false;
  if (!FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid) || !S_ISLNK(status.stx_mode)) return false;
  char target[sizeof kReservedTarget] = {};
  return ::readlinkat(folderFd, name, target, sizeof target) == ssize_t(sizeof kReservedTarget - 1) &&
         QByteArray(target) == kReservedTarget;
}

// Renames the entry `from` of `folderFd` to the hidden name `reserved`,
// which its reservation holds until then. A non-folder replaces the
// reservation in one rename, so that the moved name stays held for as long
// as a source lies under the aside name (see RecordedEntry::liesAside); a
// folder, which cannot replace a file or a link, takes the name once the
// reservation is gone.
// Where the rename may set the entry's times (fusefat), they are given back
// at once, as NoReplaceRename gives them back: a source that goes back
// later, or that the sweep gives its name back, keeps the times it had.
int renameOntoReservation(int folderFd, const QByteArray& from, const QByteArray& reserved, bool folder,
                          std::string_view mark) {
  if (!folder && isReservation(folderFd, reserved.constData(), mark)) {
    const std::optional<EntryTimes> times = EntryTimes::beforeRename(folderFd, from.constData());
    if (::renameat(folderFd, from.constData(), folderFd, reserved.constData()) != 0) return errno;
    if (times) times->giveTo(folderFd, reserved.constData());
    return 0;
  }
  if (isReservation(folderFd, reserved.constData(), mark)) ::unlinkat(folderFd, reserved.constData(), 0);
  return NoReplaceRename::rename(folderFd, from.constData(), folderFd, reserved.constData(), folder);
}

// How an entry is known again by the sweep, a record's identity:
// "<device major>:<device minor>:<inode>", in hexadecimal, where the file
// system keeps its inode numbers (the sweep compares the inode alone). FAT,
// exFAT and FUSE drivers may number an entry anew (see FileSystemQuirks),
// so there "kind-<kind>" (f file, d folder, l link, o other): any entry of
// that kind of this user's under the record's hidden names that is not a
// reserved name (FAT and exFAT have no owners: all is the user's who
// mounted them).
// Where a rename dates what it renames (fusefat), the identity is followed
// by the entry's times, "@<access s>.<ns>,<modification s>.<ns>", which a
// source the sweep gives its name back (or whose copy it finds in place)
// gets again: a move killed between a rename and the times it gives back
// would leave it dated at the rename. A record of links never holds them
// (no such drive has links), so its length is as before.
constexpr std::string_view kKindIdentity = "kind-";
constexpr char kTimesSeparator = '@';

char kindLetter(const FolderTreeWalk::Status& status) {
  if (S_ISREG(status.stx_mode)) return 'f';
  if (S_ISDIR(status.stx_mode)) return 'd';
  if (S_ISLNK(status.stx_mode)) return 'l';
  return 'o';
}

QByteArray identityText(const FolderTreeWalk::Status& status, bool byKind) {
  if (byKind) return QByteArray(kKindIdentity.data(), qsizetype(kKindIdentity.size())) + kindLetter(status);
  return QByteArray::number(status.stx_dev_major, 16) + ':' + QByteArray::number(status.stx_dev_minor, 16) + ':' +
         QByteArray::number(qulonglong(status.stx_ino), 16);
}

// Whether the entry `name` of `folderFd` is the one `identity` names, among
// the hidden names of `mark`.
bool hasIdentity(int folderFd, const char* name, const QByteArray& identity, std::string_view mark) {
  const bool byKind = identity.startsWith(QByteArray(kKindIdentity.data(), qsizetype(kKindIdentity.size())));
  FolderTreeWalk::Status status{};
  if (identity.isEmpty() ||
      DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_INO | STATX_UID, status) != 0)
    return false;
  if (byKind)
    return identityText(status, true) == identity && FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid) &&
           !isReservation(folderFd, name, mark);
  // The device part is left out: the record lies beside the entry, on its
  // file system, and a drive plugged in again may come back as another
  // device.
  const QList<QByteArray> parts = identity.split(':');
  return parts.size() == 3 && parts[2] == QByteArray::number(qulonglong(status.stx_ino), 16);
}

// Whether the copy `placed` has the entries, types and sizes of the entry
// `name` of `folderFd`, as a move checks its copy.
bool isCopyOf(const SourceAside::PlacedCopy& placed, int folderFd, const char* name) {
  TreeSummary source, copy;
  return TreeSummary::of(folderFd, name, source) == 0 &&
         TreeSummary::of(placed.folderFd, placed.name.constData(), copy) == 0 && source == copy;
}

// Removes the source `name` of `folderFd` that the copy `placed` stands
// for: whether it went. Where the rename that put the copy in place may
// have set its times, the move killed before it gave them back, the copy
// gets the source's first, as the move would have left them: those the
// record keeps (`recordedTimes`, where the source's own renames may have
// dated it), else the source's own.
bool removeForPlacedCopy(const SourceAside::PlacedCopy& placed, int folderFd, const char* name,
                         const std::optional<EntryTimes>& recordedTimes) {
  if (FileSystemQuirks::renameMaySetTimes(placed.folderFd))
    if (const std::optional<EntryTimes> times = recordedTimes ? recordedTimes : EntryTimes::of(folderFd, name))
      times->giveTo(placed.folderFd, placed.name.constData());
  return TreeRemoval::remove(folderFd, name) == 0;
}

bool entryExists(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE, status) == 0;
}

// A record's text is "<identity>/<name>" (the identity with the entry's
// times where renames date what they rename): a name holds no slash. A
// record that leaves the name out ("<identity>/"), or that is empty, has
// the rest kept elsewhere.
struct RecordedEntry {
  QByteArray identity;
  QByteArray name;
  std::optional<EntryTimes> times;
  std::string mark;

  static RecordedEntry parse(const QByteArray& text, const QByteArray& kept, std::string_view mark) {
    const QByteArray whole = text.isEmpty() || text.endsWith('/') ? text + kept : text;
    const qsizetype slash = whole.indexOf('/');
    if (slash <= 0) return {};
    RecordedEntry entry{whole.left(slash), whole.mid(slash + 1), std::nullopt, std::string(mark)};
    if (!entry.name.isEmpty() && !isEntryName(entry.name)) return {};
    if (const qsizetype at = entry.identity.indexOf(kTimesSeparator); at >= 0) {
      entry.times = EntryTimes::fromText(entry.identity.mid(at + 1));
      entry.identity.truncate(at);
    }
    return entry;
  }
  bool isEntry(int folderFd, const char* name) const { return hasIdentity(folderFd, name, identity, mark); }
  // Whether the entry lies under the aside name `aside` of `folderFd`. An
  // empty file there is the entry only while the moved name `moved` is
  // held: a kill between making the aside name's reservation and stamping
  // it leaves the same with nothing under the moved name, which is
  // reserved after it, while a source set aside keeps that reservation
  // until it is marked moved, taking its place, or has left the aside name.
  bool liesAside(int folderFd, const QByteArray& aside, const QByteArray& moved) const {
    return isEntry(folderFd, aside.constData()) &&
           (!Placeholder::isEmptyFile(folderFd, aside.constData()) || entryExists(folderFd, moved.constData()));
  }
};

// Renames `current` of `folderFd` to `name` or, when that is taken, to the
// first free numbered name; 0 with `restored` set, or errno. Claims of a
// name carry `claimMark` (see NoReplaceRename).
int renameToFreeName(int folderFd, const QByteArray& current, const QByteArray& name, QByteArray& restored,
                     const QByteArray& claimMark = {}) {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(folderFd, current.constData(), STATX_TYPE, status)) return error;
  const bool folder = S_ISDIR(status.stx_mode);
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = NumberedName::numbered(name, folder, number);
    const int error =
        NoReplaceRename::rename(folderFd, current.constData(), folderFd, candidate.constData(), folder, claimMark);
    if (error == EEXIST) continue;
    if (error == 0) restored = candidate;
    return error;
  }
  return EEXIST;
}

// Removes the claims a put back of the source of `mark` killed before its
// rename left under `name` or a numbered form of it, up to the first free
// one, for the entry `current` of `folderFd` to go back there: those
// recorded (see NameClaim), and the placeholders stamped for that mark of
// those made unrecorded, in a folder that had no room for a record. A
// folder goes back without a claim.
void removeLeftClaims(int folderFd, const QByteArray& current, const QByteArray& name, std::string_view mark) {
  NameClaim::sweepLeft(folderFd);
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, current.constData(), STATX_TYPE, status) != 0 || S_ISDIR(status.stx_mode))
    return;
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = NumberedName::numbered(name, false, number);
    if (!entryExists(folderFd, candidate.constData())) return;
    if (Placeholder::isStamped(folderFd, candidate.constData(), mark)) ::unlinkat(folderFd, candidate.constData(), 0);
  }
}

// Removes, bottom up, the entries of a tree that a check saw as they are
// now; keeps anything else (made, written or mounted there since), and the
// folders that hold it.
class CheckedEntriesRemoval : public FolderTreeWalk::Visitor {
 public:
  explicit CheckedEntriesRemoval(const CheckedTree& checked) : checked_(checked) {}

  int entry(const FolderTreeWalk::Visit& visit) override {
    if (!checked_.holds(visit.status)) return keep();
    return ::unlinkat(visit.parentFd, visit.name, 0) == 0 ? 0 : errno;
  }
  int leaveFolder(const FolderTreeWalk::Visit& visit, int) override {
    if (!checked_.holds(visit.status)) return keep();
    if (::unlinkat(visit.parentFd, visit.name, AT_REMOVEDIR) == 0) return 0;
    // Holding what is kept.
    if ((errno == ENOTEMPTY || errno == EEXIST) && kept_) return 0;
    return errno;
  }
  int otherMount(const FolderTreeWalk::Visit&) override { return keep(); }

  bool kept() const { return kept_; }

 private:
  int keep() {
    kept_ = true;
    return 0;
  }

  const CheckedTree& checked_;
  bool kept_ = false;
};

}  // namespace

SourceAside::SourceAside(int parentFd, QByteArray name)
    : parentFd_(parentFd), name_(std::move(name)), mark_(TransferTemporary::makeMark()), current_(name_) {
  aside_ = asideEntryName(TransferTemporary::kAsidePrefix, mark_.toStdString());
  moved_ = asideEntryName(TransferTemporary::kMovedPrefix, mark_.toStdString());
}

int SourceAside::record() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, name_.constData(), STATX_TYPE | STATX_INO, status))
    return error;
  identity_ = identityText(status, FileSystemQuirks::renumbersEntries(parentFd_));
  // A long name would take several entries: the copy's record keeps it.
  keptByCopy_ = TransferRecord::fitsOneEntry(identity_ + '/' + name_) ? QByteArray() : name_;
  QByteArray recorded = identity_;
  if (FileSystemQuirks::renameMaySetTimes(parentFd_))
    if (const std::optional<EntryTimes> times = EntryTimes::of(parentFd_, name_.constData()))
      recorded += kTimesSeparator + times->text();
  const QByteArray whole = recorded + '/' + name_;
  int error = TransferRecord::make(parentFd_, mark_.toStdString(), keptByCopy_.isEmpty() ? whole : recorded + '/');
  // A full file system whose records are files has no block for the text:
  // an empty record takes none, and the copy's record keeps the text.
  if (error == ENOSPC || error == EDQUOT) {
    error = TransferRecord::makeEmpty(parentFd_, mark_.toStdString());
    if (error == 0) keptByCopy_ = whole;
    identifiedByCopyOnly_ = error == 0;
  }
  if (error) return FileSystemQuirks::lackOfRoomAsSuch(parentFd_, error);
  recorded_ = true;
  for (const QByteArray* name : {&aside_, &moved_}) {
    const int error = reserve(parentFd_, name->constData(), mark_.toStdString());
    if (error == 0) continue;
    dropRecord();
    return error;
  }
  return 0;
}

void SourceAside::freeReserved(const QByteArray& name) {
  if (isReservation(parentFd_, name.constData(), mark_.toStdString())) ::unlinkat(parentFd_, name.constData(), 0);
}

void SourceAside::dropRecord() {
  freeReserved(aside_);
  freeReserved(moved_);
  const int error = TransferRecord::drop(parentFd_, mark_.toStdString());
  if (error == 0 || error == ENOENT) recorded_ = false;
}

int SourceAside::setAside() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, name_.constData(), STATX_TYPE, status)) return error;
  const bool folder = S_ISDIR(status.stx_mode);
  if (int error = renameOntoReservation(parentFd_, name_, aside_, folder, mark_.toStdString())) return error;
  current_ = aside_;
  // Another entry took the name since it was recorded: the sweep would not
  // know it for the source, so it must not stay aside.
  if (!hasIdentity(parentFd_, aside_.constData(), identity_, mark_.toStdString())) {
    QByteArray restored;
    if (renameToFreeName(parentFd_, aside_, name_, restored, mark_) == 0) current_ = restored;
    return EAGAIN;
  }
  return 0;
}

int SourceAside::putBack(QByteArray& restoredName) {
  if (int error = renameToFreeName(parentFd_, current_, name_, restoredName, mark_)) return error;
  current_ = restoredName;
  dropRecord();
  return 0;
}

int SourceAside::markMoved() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, current_.constData(), STATX_TYPE, status)) return error;
  if (int error = renameOntoReservation(parentFd_, current_, moved_, S_ISDIR(status.stx_mode), mark_.toStdString()))
    return error;
  current_ = moved_;
  return 0;
}

int SourceAside::remove(const CheckedTree& checked, std::string& failedPath, bool& keptUnchecked) {
  FolderTreeWalk walk;
  CheckedEntriesRemoval removal(checked);
  keptUnchecked = false;
  if (int error = walk.walk(parentFd_, current_.constData(), removal)) {
    failedPath = walk.failedPath();
    return error;
  }
  keptUnchecked = removal.kept();
  if (!keptUnchecked) dropRecord();
  return 0;
}

bool SourceAside::recover(int folderFd, std::string_view mark, const QByteArray& recordText,
                          const std::optional<PlacedCopy>& placed, const QByteArray& kept) {
  const RecordedEntry recorded = RecordedEntry::parse(recordText, kept, mark);
  const QByteArray aside = asideEntryName(TransferTemporary::kAsidePrefix, mark);
  const QByteArray moved = asideEntryName(TransferTemporary::kMovedPrefix, mark);
  // Told while the moved name is still held, which tells an empty source
  // aside from a reservation killed before its stamp.
  const bool liesAside = recorded.liesAside(folderFd, aside, moved);
  bool finished = false;
  // Marked moved; or, an empty file where the source is a file, a
  // reservation killed before its stamp, which goes too.
  if (recorded.isEntry(folderFd, moved.constData())) {
    if (TreeRemoval::remove(folderFd, moved.constData()) != 0) return false;
    finished = true;
  }
  if (liesAside) {
    // Killed once its copy was in place, before the source was marked
    // moved: the move is finished when the copy is the source's.
    const bool removed = placed && isCopyOf(*placed, folderFd, aside.constData()) &&
                         removeForPlacedCopy(*placed, folderFd, aside.constData(), recorded.times);
    if (!removed) {
      // Stays aside, reservations and all, while its name is known to
      // neither record.
      if (recorded.name.isEmpty()) return finished;
      removeLeftClaims(folderFd, aside, recorded.name, mark);
      QByteArray restored;
      if (renameToFreeName(folderFd, aside, recorded.name, restored) != 0) return finished;
      // A rename that dated it (setting it aside) may have come before its
      // times were given back.
      if (recorded.times) recorded.times->giveTo(folderFd, restored.constData());
    }
    finished = true;
  }
  // The reserved names go once no source lies aside: links or placeholders
  // stamped for the mark, or empty files whose maker was killed before it
  // stamped them.
  for (const QByteArray& name : {aside, moved})
    if ((isReservation(folderFd, name.constData(), mark) || Placeholder::isEmptyFile(folderFd, name.constData())) &&
        ::unlinkat(folderFd, name.constData(), 0) == 0)
      finished = true;
  return finished;
}

bool SourceAside::holdsEntries(int folderFd, std::string_view mark) {
  return entryExists(folderFd, asideEntryName(TransferTemporary::kAsidePrefix, mark).constData()) ||
         entryExists(folderFd, asideEntryName(TransferTemporary::kMovedPrefix, mark).constData());
}

namespace {

// Whether `recorded` is an identity as identityText writes one, with the
// entry's times as record() may add them.
bool isIdentityText(const QByteArray& recorded) {
  const qsizetype at = recorded.indexOf(kTimesSeparator);
  if (at >= 0 && !EntryTimes::fromText(recorded.mid(at + 1))) return false;
  const QByteArray text = at >= 0 ? recorded.left(at) : recorded;
  const QByteArray kindPrefix(kKindIdentity.data(), qsizetype(kKindIdentity.size()));
  if (text.startsWith(kindPrefix)) return text.size() == kindPrefix.size() + 1 && QByteArray("fdlo").contains(text.back());
  const QList<QByteArray> parts = text.split(':');
  return parts.size() == 3 && std::all_of(parts.cbegin(), parts.cend(), [](const QByteArray& part) {
           bool hexadecimal = false;
           part.toULongLong(&hexadecimal, 16);
           return hexadecimal;
         });
}

}  // namespace

bool SourceAside::readsAsSourceRecord(const QByteArray& recordText) {
  if (recordText.isEmpty()) return true;
  const qsizetype slash = recordText.indexOf('/');
  const QByteArray name = recordText.mid(slash + 1);
  return slash > 0 && isIdentityText(recordText.left(slash)) && (name.isEmpty() || isEntryName(name));
}

bool SourceAside::holdsRecordedEntry(int folderFd, std::string_view mark, const QByteArray& recordText,
                                     const QByteArray& kept) {
  const RecordedEntry recorded = RecordedEntry::parse(recordText, kept, mark);
  const QByteArray moved = asideEntryName(TransferTemporary::kMovedPrefix, mark);
  return recorded.liesAside(folderFd, asideEntryName(TransferTemporary::kAsidePrefix, mark), moved) ||
         recorded.isEntry(folderFd, moved.constData());
}
