#include "rootfiles/AsideFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <climits>
#include <random>
#include <vector>

#include "files/ClimbingTreeRemoval.h"
#include "files/DirectoryReader.h"
#include "files/GoneFolderCheck.h"
#include "files/NumberedName.h"
#include "rootfiles/LiftedFlagsNote.h"
#include "rootfiles/PendingHandover.h"
#include "rootfiles/ScannedEntries.h"
#include "transfer/NoReplaceRename.h"

namespace {

constexpr int kAsideAttempts = 16;
// How many numbered names an entry put back tries when its own was taken,
// and then how many random ones, which nobody can take in advance.
constexpr int kPutBackTries = 1000;
constexpr int kRandomTries = 16;
constexpr char kAsideFolderPrefix[] = ".trevant-aside-";
constexpr char kRecordName[] = ".record";
constexpr char kPlaceName[] = ".place";
constexpr char kNewPlaceName[] = ".place-new";
// The trash's files/ folder as its file system names it (GoneFolderCheck),
// beside the place: how a later run learns that the folder is gone.
constexpr char kPlaceFolderName[] = ".place-folder";
// What the scan that chose an entry bound for a trash read below it
// (ScannedEntries::text), a file of its own, written before the entry is
// taken in: what a later run may give of it.
constexpr char kScannedName[] = ".scanned";
// The longest such file read back: a few bytes an entry.
constexpr qsizetype kScannedLimit = qsizetype(1) << 30;

QByteArray asideName() {
  std::random_device random;
  return kAsideFolderPrefix + QByteArray::number(static_cast<qulonglong>(random()) << 32 | random(), 36);
}

const char* purposeWord(AsideFolder::Purpose purpose) {
  return purpose == AsideFolder::Purpose::trash ? "trash" : "remove";
}

// Whether the folder open as `fd` is a private one of this process's user
// on `device`.
bool isPrivateFolder(int fd, dev_t device) {
  struct stat folder {};
  return ::fstat(fd, &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() &&
         (folder.st_mode & 077) == 0 && folder.st_dev == device;
}

bool isEntryAtName(int parentFd, const QByteArray& name, int fd) {
  struct stat opened {};
  struct stat atName {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(parentFd, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
         FileIdentity::of(opened) == FileIdentity::of(atName);
}

bool isFolderEntry(int folderFd, const char* name) {
  struct stat entry {};
  return ::fstatat(folderFd, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(entry.st_mode);
}

// The `attempt`th name an entry put back tries: its own, the numbered
// ones, then random numbers, which anyone who took all the others in
// advance cannot have taken too.
int putBackNumber(int attempt) {
  if (attempt < kPutBackTries) return attempt;
  std::random_device random;
  return kPutBackTries + static_cast<int>(random() % static_cast<unsigned>(INT_MAX - kPutBackTries));
}

// Renames `from` of `fromFd` to `name` in `toFd` or, when that is taken, to
// a free numbered name there: 0 with `given` set, or the errno.
int renameToFreeName(int fromFd, const char* from, int toFd, const QByteArray& name, QByteArray& given) {
  const bool folder = isFolderEntry(fromFd, from);
  for (int attempt = 0; attempt < kPutBackTries + kRandomTries; ++attempt) {
    const QByteArray candidate = NumberedName::numbered(name, folder, putBackNumber(attempt));
    const int error = NoReplaceRename::rename(fromFd, from, toFd, candidate.constData(), folder);
    if (error == EEXIST) continue;
    if (error == 0) given = candidate;
    return error;
  }
  return EEXIST;
}

// The target of the link `name` of `folderFd`: none when there is no such
// link, or its target is empty or too long.
std::optional<QByteArray> linkText(int folderFd, const char* name) {
  char text[PATH_MAX];
  const ssize_t length = ::readlinkat(folderFd, name, text, sizeof text);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof text)) return std::nullopt;
  return QByteArray(text, length);
}

// Where an entry bound for a trash goes there, and who owned it before:
// "<files/ identity> <former owner's uid> <name>".
struct AsidePlace {
  FileIdentity files;
  uid_t formerOwner = 0;
  QByteArray name;

  static QByteArray text(const FileIdentity& files, uid_t formerOwner, const QByteArray& name) {
    return files.text() + ' ' + QByteArray::number(formerOwner) + ' ' + name;
  }

  static std::optional<AsidePlace> read(int folderFd) {
    const std::optional<QByteArray> text = linkText(folderFd, kPlaceName);
    if (!text) return std::nullopt;
    const QByteArray& place = *text;
    const qsizetype first = place.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : place.indexOf(' ', first + 1);
    if (second < 0) return std::nullopt;
    const std::optional<FileIdentity> files = FileIdentity::parse(place.left(first));
    bool isNumber = false;
    const uid_t formerOwner = place.mid(first + 1, second - first - 1).toUInt(&isNumber);
    const QByteArray name = place.mid(second + 1);
    if (!files || !isNumber || name.isEmpty() || name.contains('/') || name == "." || name == "..") return std::nullopt;
    return AsidePlace{*files, formerOwner, name};
  }
};

// Whether the object `item` was made before the folder `folder`, where both
// birth times are known (where they are not, its identity is all there is).
bool bornBefore(const struct statx& item, const struct statx& folder) {
  if (!(item.stx_mask & folder.stx_mask & STATX_BTIME)) return true;
  const auto& a = item.stx_btime;
  const auto& b = folder.stx_btime;
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

QByteArray flagsField(FileImmutability::Flags flags) {
  return QByteArray(1, flags.immutable ? 'i' : '-') + (flags.appendOnly ? 'a' : '-');
}

std::optional<FileImmutability::Flags> parseFlags(const QByteArray& text) {
  if (text.size() != 2 || (text[0] != 'i' && text[0] != '-') || (text[1] != 'a' && text[1] != '-'))
    return std::nullopt;
  return FileImmutability::Flags{text[0] == 'i', text[1] == 'a'};
}

bool isLocked(FileImmutability::Flags flags) { return flags.immutable || flags.appendOnly; }

// A record's text: "<purpose> <chosen identity> <folder flags> <entry
// flags> <name>", the flags "i" (immutable) and "a" (append-only), each or
// "-", those of the folder and of the entry before anything lifted them;
// the name, last, may hold any byte a name may.
struct AsideRecord {
  AsideFolder::Purpose purpose = AsideFolder::Purpose::trash;
  FileIdentity chosen;
  FileImmutability::Flags folderFlags;
  FileImmutability::Flags entryFlags;
  QByteArray name;

  static QByteArray text(AsideFolder::Purpose purpose, const FileIdentity& chosen, FileImmutability::Flags folderFlags,
                         FileImmutability::Flags entryFlags, const QByteArray& name) {
    return purposeWord(purpose) + QByteArray(" ") + chosen.text() + ' ' + flagsField(folderFlags) + ' ' +
           flagsField(entryFlags) + ' ' + name;
  }

  static std::optional<AsideRecord> read(int folderFd) {
    const std::optional<QByteArray> text = linkText(folderFd, kRecordName);
    if (!text) return std::nullopt;
    const QByteArray& record = *text;
    const qsizetype first = record.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : record.indexOf(' ', first + 1);
    if (second < 0 || record.size() < second + 8 || record[second + 3] != ' ' || record[second + 6] != ' ')
      return std::nullopt;
    AsideRecord parsed;
    const QByteArray purpose = record.left(first);
    if (purpose != "trash" && purpose != "remove") return std::nullopt;
    parsed.purpose = purpose == "trash" ? AsideFolder::Purpose::trash : AsideFolder::Purpose::remove;
    const std::optional<FileIdentity> chosen = FileIdentity::parse(record.mid(first + 1, second - first - 1));
    const std::optional<FileImmutability::Flags> folderFlags = parseFlags(record.mid(second + 1, 2));
    const std::optional<FileImmutability::Flags> entryFlags = parseFlags(record.mid(second + 4, 2));
    parsed.name = record.mid(second + 7);
    if (!chosen || !folderFlags || !entryFlags || parsed.name.isEmpty() || parsed.name.contains('/') ||
        parsed.name == "." || parsed.name == "..")
      return std::nullopt;
    parsed.chosen = *chosen;
    parsed.folderFlags = *folderFlags;
    parsed.entryFlags = *entryFlags;
    return parsed;
  }
};

// Whether the files/ folder the aside folder open as `folderFd` notes is
// gone (the user removed her whole trash): nothing is left to give there,
// and no run into that trash will ever come.
bool placeFolderIsGone(int folderFd) {
  const std::optional<QByteArray> note = linkText(folderFd, kPlaceFolderName);
  return note && GoneFolderCheck::isGone(folderFd, *note);
}

// What the aside folder open as `folderFd` notes the scan read below its
// entry; nothing (so that nothing below it is given) when it notes none.
ScannedEntries scannedNotedIn(int folderFd) {
  const FileDescriptor file(::openat(folderFd, kScannedName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kScannedLimit)
    return {};
  QByteArray text(qsizetype(status.st_size), '\0');
  qsizetype read = 0;
  while (read < text.size()) {
    const ssize_t got = ::read(file.get(), text.data() + read, size_t(text.size() - read));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    read += got;
  }
  return ScannedEntries::parse(text).value_or(ScannedEntries());
}

// The folder open as `fd` as the kernel names it; none when it cannot.
std::optional<QByteArray> pathOfFolder(int fd) {
  char path[PATH_MAX];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  const ssize_t length = ::readlink(link.constData(), path, sizeof path);
  if (length <= 0 || length >= ssize_t(sizeof path) || path[0] != '/') return std::nullopt;
  return QByteArray(path, length);
}

// Gives the chosen entry that left the aside folder open as `folderFd` (in
// `parentFd`) for `place` to the owner of the trash `handover` names, when
// that is the trash noted and the entry there is still the chosen object,
// made before that aside folder, and only what the scan read below it, as
// the folder notes: whether the aside folder is done with (not when the
// trash cannot be told). The handover's note, whole or not, is in
// `pending`: noted first, it names the aside folder's place, so that a kill
// before that folder is gone leaves it to the next run into that trash.
bool finishHandover(int parentFd, int folderFd, const AsideRecord& record, const AsidePlace& place,
                    const AsideFolder::Handover* handover, std::optional<PendingHandover>& pending) {
  struct stat files {};
  if (!handover || ::fstat(handover->filesFd, &files) != 0 || FileIdentity::of(files) != place.files)
    return placeFolderIsGone(folderFd);
  const FileDescriptor moved(::openat(handover->filesFd, place.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!moved.valid()) return errno == ENOENT;
  struct statx item {};
  struct statx aside {};
  if (::statx(moved.get(), "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &item) != 0 ||
      ::statx(folderFd, "", AT_EMPTY_PATH, STATX_BTIME, &aside) != 0)
    return false;
  if (FileIdentity::of(item) != record.chosen || !bornBefore(item, aside)) return true;
  // Noted first: what cannot be given now, or is not given for a kill
  // meanwhile, is left to the next run into that trash.
  std::optional<PendingHandover::AsideParent> asideParent;
  struct stat parent {};
  const std::optional<QByteArray> parentPath = pathOfFolder(parentFd);
  if (parentPath && ::fstat(parentFd, &parent) == 0)
    asideParent = PendingHandover::AsideParent{*parentPath, FileIdentity::of(parent)};
  pending.emplace(moved.get());
  if (pending->write(handover->filesFd, place.name, place.formerOwner, handover->uid, handover->gid,
                     scannedNotedIn(folderFd), asideParent) != 0) {
    pending.reset();
    return false;
  }
  if (!pending->finishStopped().whole()) pending.reset();
  return true;
}

// The name the chosen object of `record` has in `parentFd`, where the aside
// folder open as `folderFd` was made: its own, or whatever name it went back
// under (looked for by its inode number); none when it is not there.
std::optional<QByteArray> nameOfChosenIn(int parentFd, int folderFd, const AsideRecord& record) {
  struct statx aside {};
  if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_BTIME, &aside) != 0) return std::nullopt;
  const auto isChosen = [&](const char* name) {
    struct statx item {};
    return ::statx(parentFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_INO | STATX_BTIME, &item) == 0 &&
           FileIdentity::of(item) == record.chosen && bornBefore(item, aside);
  };
  if (isChosen(record.name.constData())) return record.name;
  const FileDescriptor listed(::openat(parentFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listed.valid()) return std::nullopt;
  DirectoryReader reader;
  reader.begin(listed.get());
  DirectoryReader::Entry entry{};
  while (reader.next(entry)) {
    if (entry.inode != record.chosen.inode) continue;
    const std::string name(entry.name);
    if (isChosen(name.c_str())) return QByteArray::fromStdString(name);
  }
  return std::nullopt;
}

// Gives the chosen object of `record`, when it is back in `parentFd` (under
// any name), the flags it had before a run that is gone lifted them.
void giveBackEntryFlags(int parentFd, int folderFd, const AsideRecord& record) {
  if (!isLocked(record.entryFlags)) return;
  if (const std::optional<QByteArray> name = nameOfChosenIn(parentFd, folderFd, record))
    FileImmutability::writeEntryAt(parentFd, name->constData(), record.entryFlags, record.chosen);
}

// Puts the entry of the aside folder open as `folderFd` back into
// `parentFd` under the name `record` holds or a free one beside it, the
// chosen object with the flags recorded: 0 with `given` set, or the errno.
int putBackRecorded(int parentFd, int folderFd, const AsideRecord& record, bool chosen, QByteArray& given) {
  if (const int error = renameToFreeName(folderFd, AsideFolder::entryName(), parentFd, record.name, given))
    return error;
  if (chosen && isLocked(record.entryFlags))
    FileImmutability::writeEntryAt(parentFd, given.constData(), record.entryFlags, record.chosen);
  return 0;
}

// Removes the chosen entry of the aside folder `name` of `parentFd`, open
// as `folderFd`, which a run that is gone took aside to remove, and puts
// back what cannot be removed, noting that in `removals` when given:
// whether nothing of it is left in the aside folder.
bool finishRemoval(int parentFd, const QByteArray& name, int folderFd, const AsideRecord& record,
                   std::vector<AsideFolder::FinishedRemoval>* removals) {
  const ClimbingTreeRemoval::Outcome removal =
      ClimbingTreeRemoval::remove(folderFd, AsideFolder::entryName(), record.chosen);
  AsideFolder::FinishedRemoval finished{record.chosen, removal.error, removal.firstLeft, {}, {}};
  bool emptied = removal.whole();
  if (!emptied) {
    QByteArray given;
    emptied = putBackRecorded(parentFd, folderFd, record, true, given) == 0;
    if (!emptied) finished.leftIn = name + '/' + AsideFolder::entryName();
    if (emptied && given != record.name) finished.putBackAs = given;
  }
  if (removals) removals->push_back(finished);
  return emptied;
}

// Empties and removes the aside folder `name` of `parentFd`, open as
// `folderFd`, whose maker is gone: whether it was.
bool emptyAside(int parentFd, const QByteArray& name, int folderFd, const AsideRecord& record,
                const AsideFolder::Handover* handover, std::vector<AsideFolder::FinishedRemoval>* removals) {
  std::optional<PendingHandover> pending;
  struct stat entry {};
  const std::optional<AsidePlace> place = AsidePlace::read(folderFd);
  if (::fstatat(folderFd, AsideFolder::entryName(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
    const bool chosen = FileIdentity::of(entry) == record.chosen;
    if (record.purpose == AsideFolder::Purpose::remove && chosen) {
      if (!finishRemoval(parentFd, name, folderFd, record, removals)) return false;
    } else {
      QByteArray given;
      if (putBackRecorded(parentFd, folderFd, record, chosen, given) != 0) return false;
    }
  } else if (errno != ENOENT) {
    return false;
  } else {
    // Killed before it took the entry in, or after it put it back.
    giveBackEntryFlags(parentFd, folderFd, record);
    if (place && !finishHandover(parentFd, folderFd, record, *place, handover, pending)) return false;
  }
  ::unlinkat(folderFd, kPlaceName, 0);
  ::unlinkat(folderFd, kNewPlaceName, 0);
  ::unlinkat(folderFd, kPlaceFolderName, 0);
  ::unlinkat(folderFd, kScannedName, 0);
  ::unlinkat(folderFd, kRecordName, 0);
  if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) != 0) return false;
  // A whole handover's note goes last, once nothing of the run is left.
  if (pending) pending->drop();
  return true;
}

// Finishes the aside folder `name` of `parentFd`, open as `folderFd`, whose
// maker is gone, with the parent unlocked while it works when it is locked
// or its record says it was; the parent gets those flags back, which a
// maker killed while they were lifted could not give back: whether the
// folder was finished.
bool finishAside(int parentFd, const QByteArray& name, int folderFd, const std::optional<AsideRecord>& record,
                 const AsideFolder::Handover* handover, std::vector<AsideFolder::FinishedRemoval>* removals) {
  const FileImmutability::Flags now = FileImmutability::ofOpen(parentFd).value_or(FileImmutability::Flags{});
  const FileImmutability::Flags flags = record && isLocked(record->folderFlags) ? record->folderFlags : now;
  const bool locked = isLocked(flags) || isLocked(now);
  // The flags are written down before they are lifted, as every lift does.
  LiftedFlagsNote note(parentFd);
  if (locked && (note.write(flags) != 0 || FileImmutability::writeOpen(parentFd, {}) != 0)) return false;
  // A maker killed before it wrote the record took nothing in: the folder
  // goes when it is empty.
  const bool finished = record ? emptyAside(parentFd, name, folderFd, *record, handover, removals)
                               : ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
  if (locked && FileImmutability::writeOpen(parentFd, flags) == 0) note.drop();
  return finished;
}

// Whether the entry `name` of `folderFd` may be an aside folder of this
// user's: a folder of this user's that no one else may enter.
bool mayBeAside(int folderFd, const char* name) {
  struct stat entry {};
  return ::fstatat(folderFd, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(entry.st_mode) &&
         entry.st_uid == ::geteuid() && (entry.st_mode & 077) == 0;
}

}  // namespace

AsideFolder::~AsideFolder() {
  if (!folder_.valid()) return;
  // Only the folder made here is removed, only while it is at its name, and
  // only when nothing but its record is left: an entry that could not
  // leave it stays with it, and its record with it.
  if (::faccessat(folder_.get(), entryName(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) return;
  // The record goes even when someone renamed the folder: an empty folder
  // is one the owner of its parent can remove, a root-only one with a
  // record inside is not.
  ::unlinkat(folder_.get(), kPlaceName, 0);
  ::unlinkat(folder_.get(), kPlaceFolderName, 0);
  ::unlinkat(folder_.get(), kScannedName, 0);
  ::unlinkat(folder_.get(), kRecordName, 0);
  if (!isEntryAtName(parentFd_, name_, folder_.get())) return;
  ::unlinkat(parentFd_, name_.constData(), AT_REMOVEDIR);
}

int AsideFolder::make(int parentFd, dev_t device, Purpose purpose, const FileIdentity& chosen, const QByteArray& name,
                      FileImmutability::Flags folderFlags, FileImmutability::Flags entryFlags) {
  const QByteArray record = AsideRecord::text(purpose, chosen, folderFlags, entryFlags, name);
  for (int attempt = 0; attempt < kAsideAttempts; ++attempt) {
    const QByteArray folderName = asideName();
    if (::mkdirat(parentFd, folderName.constData(), S_IRWXU) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    // A folder made here that cannot be used goes again at once: root's
    // folder in a sticky folder is one its user could not remove.
    const auto unmade = [&](int error) {
      ::unlinkat(parentFd, folderName.constData(), AT_REMOVEDIR);
      return error;
    };
    FileDescriptor folder(::openat(parentFd, folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) return unmade(errno);
    if (!isPrivateFolder(folder.get(), device)) return unmade(EACCES);
    // Locked for as long as this process lives; a sweep that took the
    // still empty folder for a killed maker's may have removed it first.
    if (::flock(folder.get(), LOCK_EX) != 0) return unmade(errno);
    if (!isEntryAtName(parentFd, folderName, folder.get())) continue;
    if (::symlinkat(record.constData(), folder.get(), kRecordName) != 0) return unmade(errno);
    folder_ = std::move(folder);
    parentFd_ = parentFd;
    name_ = folderName;
    entryOrigin_ = name;
    chosen_ = chosen;
    entryFlags_ = entryFlags;
    return 0;
  }
  return EEXIST;
}

int AsideFolder::liftEntryFlags() {
  if (!isLocked(entryFlags_)) return 0;
  FileDescriptor object(::openat(parentFd_, entryOrigin_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!object.valid()) return errno == ENOENT ? ESTALE : errno;
  struct stat opened {};
  if (::fstat(object.get(), &opened) != 0) return errno;
  if (FileIdentity::of(opened) != chosen_) return ESTALE;
  if (const int error = FileImmutability::writeOpen(object.get(), {})) return error;
  lifted_ = std::move(object);
  return 0;
}

void AsideFolder::giveBackEntryFlags() {
  if (!lifted_.valid()) return;
  FileImmutability::writeOpen(lifted_.get(), entryFlags_);
  lifted_ = FileDescriptor();
}

int AsideFolder::takeIn() {
  if (const int error = liftEntryFlags()) return error;
  if (::renameat2(parentFd_, entryOrigin_.constData(), folder_.get(), entryName(), RENAME_NOREPLACE) != 0) {
    const int error = errno;
    giveBackEntryFlags();
    return error;
  }
  struct stat entry {};
  if (::fstatat(folder_.get(), entryName(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && FileIdentity::of(entry) == chosen_) {
    return 0;
  }
  // Another object came in: it goes back, and the chosen one, wherever it
  // is, gets its flags back.
  putBack();
  giveBackEntryFlags();
  return ESTALE;
}

int AsideFolder::moveOut(int toFd, const char* name) {
  if (::renameat2(folder_.get(), entryName(), toFd, name, RENAME_NOREPLACE) != 0) return errno;
  // The entry has left for good, without the flags that would stop its
  // new owner from removing it.
  lifted_ = FileDescriptor();
  return 0;
}

int AsideFolder::takeBack(int fromFd, const char* name) {
  struct stat entry {};
  if (::fstatat(fromFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (FileIdentity::of(entry) != chosen_) return ESTALE;
  if (::renameat2(fromFd, name, folder_.get(), entryName(), RENAME_NOREPLACE) != 0) return errno;
  if (::fstatat(folder_.get(), entryName(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || FileIdentity::of(entry) != chosen_) {
    // Exchanged at the last moment: what came in goes where it was.
    ::renameat2(folder_.get(), entryName(), fromFd, name, RENAME_NOREPLACE);
    return ESTALE;
  }
  // Its flags, lifted when it was taken in, come back wherever it goes back.
  if (isLocked(entryFlags_))
    lifted_ = FileDescriptor(::openat(folder_.get(), entryName(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  return 0;
}

bool AsideFolder::holdsEntry() const {
  return folder_.valid() && ::faccessat(folder_.get(), entryName(), F_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

int AsideFolder::notePlace(int filesFd, const QByteArray& name, uid_t formerOwner) {
  struct stat files {};
  if (::fstat(filesFd, &files) != 0) return errno;
  // The files/ folder is one for the whole run: noted once, so that a run
  // that finds it gone later lets this folder go.
  const std::optional<QByteArray> folderNote = GoneFolderCheck::noteOf(filesFd);
  if (folderNote && ::symlinkat(folderNote->constData(), folder_.get(), kPlaceFolderName) != 0 && errno != EEXIST)
    return errno;
  // A place noted before is replaced at once, never left half written.
  const QByteArray text = AsidePlace::text(FileIdentity::of(files), formerOwner, name);
  if (::symlinkat(text.constData(), folder_.get(), kNewPlaceName) != 0) return errno;
  if (::renameat(folder_.get(), kNewPlaceName, folder_.get(), kPlaceName) == 0) return 0;
  const int error = errno;
  ::unlinkat(folder_.get(), kNewPlaceName, 0);
  return error;
}

int AsideFolder::noteScanned(const ScannedEntries& scanned) {
  FileDescriptor file(
      ::openat(folder_.get(), kScannedName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!file.valid()) return errno;
  const QByteArray text = scanned.text();
  qsizetype written = 0;
  while (written < text.size()) {
    const ssize_t put = ::write(file.get(), text.constData() + written, size_t(text.size() - written));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const int error = put < 0 ? errno : ENOSPC;
      ::unlinkat(folder_.get(), kScannedName, 0);
      return error;
    }
    written += put;
  }
  return 0;
}

int AsideFolder::putBack() {
  QByteArray given;
  if (const int error = renameToFreeName(folder_.get(), entryName(), parentFd_, entryOrigin_, given)) return error;
  putBackAs_ = given == entryOrigin_ ? QByteArray() : given;
  // Under whatever name it went back, and before this folder, whose record
  // holds them, goes.
  giveBackEntryFlags();
  return 0;
}

int AsideFolder::recover(int folderFd, const Handover* handover, std::vector<FinishedRemoval>* removals) {
  LiftedFlagsNote::restore(folderFd);
  // Every private folder of this user's: one renamed by whoever may rename
  // in this folder is still known by its record.
  std::vector<QByteArray> candidates;
  {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return 0;
    DirectoryReader reader;
    reader.begin(listFd);
    DirectoryReader::Entry entry{};
    while (reader.next(entry)) {
      if ((entry.type == DT_DIR || entry.type == DT_UNKNOWN) && entry.name != "." && entry.name != ".." &&
          mayBeAside(listFd, std::string(entry.name).c_str()))
        candidates.emplace_back(QByteArray::fromStdString(std::string(entry.name)));
    }
    ::close(listFd);
  }
  int finished = 0;
  struct stat parent {};
  if (::fstat(folderFd, &parent) != 0) return 0;
  for (const QByteArray& name : candidates) {
    const FileDescriptor aside(::openat(folderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!aside.valid() || !isPrivateFolder(aside.get(), parent.st_dev)) continue;
    // A maker that still lives holds the lock.
    if (::flock(aside.get(), LOCK_EX | LOCK_NB) != 0) continue;
    const std::optional<AsideRecord> record = AsideRecord::read(aside.get());
    // Without a record only its name tells it for ours.
    if (!record && !name.startsWith(kAsideFolderPrefix)) continue;
    if (isEntryAtName(folderFd, name, aside.get()) &&
        finishAside(folderFd, name, aside.get(), record, handover, removals))
      ++finished;
  }
  return finished;
}
