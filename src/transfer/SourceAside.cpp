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
// empty file which needs no block there either, stamped so that it is told
// from an empty source without an identity (see identityText). One whose
// maker was killed before it stamped it is told by where it lies: see
// RecordedEntry::liesAside.
constexpr char kReservedTarget[] = "reserved";

int reserve(int folderFd, const char* name) {
  if (::symlinkat(kReservedTarget, folderFd, name) == 0) return 0;
  const int error = errno;
  if (!RecordFile::refusesLinks(error)) return error;
  // A full folder that cannot grow for the name is a lack of room.
  return FileSystemQuirks::lackOfRoomAsSuch(folderFd, Placeholder::make(folderFd, name));
}

bool isReservation(int folderFd, const char* name) {
  if (Placeholder::isStamped(folderFd, name)) return true;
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
int renameOntoReservation(int folderFd, const QByteArray& from, const QByteArray& reserved, bool folder) {
  if (!folder && isReservation(folderFd, reserved.constData())) {
    const std::optional<EntryTimes> times = EntryTimes::beforeRename(folderFd, from.constData());
    if (::renameat(folderFd, from.constData(), folderFd, reserved.constData()) != 0) return errno;
    if (times) times->giveTo(folderFd, reserved.constData());
    return 0;
  }
  if (isReservation(folderFd, reserved.constData())) ::unlinkat(folderFd, reserved.constData(), 0);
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
constexpr std::string_view kKindIdentity = "kind-";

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

// Whether the entry `name` of `folderFd` is the one `identity` names.
bool hasIdentity(int folderFd, const char* name, const QByteArray& identity) {
  const bool byKind = identity.startsWith(QByteArray(kKindIdentity.data(), qsizetype(kKindIdentity.size())));
  FolderTreeWalk::Status status{};
  if (identity.isEmpty() ||
      DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_INO | STATX_UID, status) != 0)
    return false;
  if (byKind)
    return identityText(status, true) == identity && FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid) &&
           !isReservation(folderFd, name);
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
// gets the source's first, as the move would have left them.
bool removeForPlacedCopy(const SourceAside::PlacedCopy& placed, int folderFd, const char* name) {
  if (FileSystemQuirks::renameMaySetTimes(placed.folderFd))
    if (const std::optional<EntryTimes> times = EntryTimes::of(folderFd, name))
      times->giveTo(placed.folderFd, placed.name.constData());
  return TreeRemoval::remove(folderFd, name) == 0;
}

bool entryExists(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE, status) == 0;
}

// A record's text is "<identity>/<name>": a name holds no slash. A record
// that leaves the name out ("<identity>/"), or that is empty, has the rest
// kept elsewhere.
struct RecordedEntry {
  QByteArray identity;
  QByteArray name;

  static RecordedEntry parse(const QByteArray& text, const QByteArray& kept) {
    const QByteArray whole = text.isEmpty() || text.endsWith('/') ? text + kept : text;
    const qsizetype slash = whole.indexOf('/');
    if (slash <= 0) return {};
    RecordedEntry entry{whole.left(slash), whole.mid(slash + 1)};
    if (!entry.name.isEmpty() && !isEntryName(entry.name)) return {};
    return entry;
  }
  bool isEntry(int folderFd, const char* name) const { return hasIdentity(folderFd, name, identity); }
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
// first free numbered name; 0 with `restored` set, or errno.
int renameToFreeName(int folderFd, const QByteArray& current, const QByteArray& name, QByteArray& restored) {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(folderFd, current.constData(), STATX_TYPE, status)) return error;
  const bool folder = S_ISDIR(status.stx_mode);
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = NumberedName::numbered(name, folder, number);
    const int error = NoReplaceRename::rename(folderFd, current.constData(), folderFd, candidate.constData(), folder);
    if (error == EEXIST) continue;
    if (error == 0) restored = candidate;
    return error;
  }
  return EEXIST;
}

// Removes the claims a put back killed before its rename left under `name`
// or a numbered form of it, up to the first free one, for the entry
// `current` of `folderFd` to go back there: those recorded (see NameClaim),
// and the stamped placeholders of those made unrecorded, in a folder that
// had no room for a record. A folder goes back without a claim.
void removeLeftClaims(int folderFd, const QByteArray& current, const QByteArray& name) {
  NameClaim::sweepLeft(folderFd);
  FolderTreeWalk::Status status{};
  if (DirectoryReader::statEntry(folderFd, current.constData(), STATX_TYPE, status) != 0 || S_ISDIR(status.stx_mode))
    return;
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = NumberedName::numbered(name, false, number);
    if (!entryExists(folderFd, candidate.constData())) return;
    if (Placeholder::isStamped(folderFd, candidate.constData())) ::unlinkat(folderFd, candidate.constData(), 0);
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
  const QByteArray whole = identity_ + '/' + name_;
  keptByCopy_ = TransferRecord::fitsOneEntry(whole) ? QByteArray() : name_;
  int error = TransferRecord::make(parentFd_, mark_.toStdString(), keptByCopy_.isEmpty() ? whole : identity_ + '/');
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
    const int error = reserve(parentFd_, name->constData());
    if (error == 0) continue;
    dropRecord();
    return error;
  }
  return 0;
}

void SourceAside::freeReserved(const QByteArray& name) {
  if (isReservation(parentFd_, name.constData())) ::unlinkat(parentFd_, name.constData(), 0);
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
  if (int error = renameOntoReservation(parentFd_, name_, aside_, folder)) return error;
  current_ = aside_;
  // Another entry took the name since it was recorded: the sweep would not
  // know it for the source, so it must not stay aside.
  if (!hasIdentity(parentFd_, aside_.constData(), identity_)) {
    QByteArray restored;
    if (renameToFreeName(parentFd_, aside_, name_, restored) == 0) current_ = restored;
    return EAGAIN;
  }
  return 0;
}

int SourceAside::putBack(QByteArray& restoredName) {
  if (int error = renameToFreeName(parentFd_, current_, name_, restoredName)) return error;
  current_ = restoredName;
  dropRecord();
  return 0;
}

int SourceAside::markMoved() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, current_.constData(), STATX_TYPE, status)) return error;
  if (int error = renameOntoReservation(parentFd_, current_, moved_, S_ISDIR(status.stx_mode))) return error;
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
  const RecordedEntry recorded = RecordedEntry::parse(recordText, kept);
  const QByteArray aside = asideEntryName(TransferTemporary::kAsidePrefix, mark);
  const QByteArray moved = asideEntryName(TransferTemporary::kMovedPrefix, mark);
  bool finished = false;
  // Marked moved; or, an empty file where the source is a file, a
  // reservation killed before its stamp, which goes too.
  if (recorded.isEntry(folderFd, moved.constData())) {
    if (TreeRemoval::remove(folderFd, moved.constData()) != 0) return false;
    finished = true;
  }
  if (recorded.liesAside(folderFd, aside, moved)) {
    // Killed once its copy was in place, before the source was marked
    // moved: the move is finished when the copy is the source's.
    const bool removed = placed && isCopyOf(*placed, folderFd, aside.constData()) &&
                         removeForPlacedCopy(*placed, folderFd, aside.constData());
    if (!removed) {
      // Stays aside, reservations and all, while its name is known to
      // neither record.
      if (recorded.name.isEmpty()) return finished;
      removeLeftClaims(folderFd, aside, recorded.name);
      QByteArray restored;
      if (renameToFreeName(folderFd, aside, recorded.name, restored) != 0) return finished;
    }
    finished = true;
  }
  // The reserved names go once no source lies aside: links or stamped
  // placeholders, or empty files whose maker was killed before it stamped
  // them.
  for (const QByteArray& name : {aside, moved})
    if ((isReservation(folderFd, name.constData()) || Placeholder::isEmptyFile(folderFd, name.constData())) &&
        ::unlinkat(folderFd, name.constData(), 0) == 0)
      finished = true;
  return finished;
}

bool SourceAside::holdsEntries(int folderFd, std::string_view mark) {
  return entryExists(folderFd, asideEntryName(TransferTemporary::kAsidePrefix, mark).constData()) ||
         entryExists(folderFd, asideEntryName(TransferTemporary::kMovedPrefix, mark).constData());
}

namespace {

// Whether `text` is an identity as identityText writes one.
bool isIdentityText(const QByteArray& text) {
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
  const RecordedEntry recorded = RecordedEntry::parse(recordText, kept);
  const QByteArray moved = asideEntryName(TransferTemporary::kMovedPrefix, mark);
  return recorded.liesAside(folderFd, asideEntryName(TransferTemporary::kAsidePrefix, mark), moved) ||
         recorded.isEntry(folderFd, moved.constData());
}
