#include "platform/AsideFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <climits>
#include <random>
#include <vector>

#include "platform/DirectoryReader.h"
#include "platform/NoReplaceRename.h"
#include "platform/NumberedName.h"
#include "platform/TreeRemoval.h"

namespace {

constexpr int kAsideAttempts = 16;
// How many numbered names an entry put back tries when its own was taken.
constexpr int kPutBackTries = 1000;
constexpr char kPrefix[] = ".trevant-aside-";
constexpr char kRecordName[] = ".record";

QByteArray asideName() {
  std::random_device random;
  return kPrefix + QByteArray::number(static_cast<qulonglong>(random()) << 32 | random(), 36);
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

bool isAtName(int parentFd, const QByteArray& name, int fd) {
  struct stat opened {};
  struct stat atName {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(parentFd, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
         FileIdentity::of(opened) == FileIdentity::of(atName);
}

bool isFolderEntry(int folderFd, const char* name) {
  struct stat entry {};
  return ::fstatat(folderFd, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(entry.st_mode);
}

// Renames `from` of `fromFd` to `name` in `toFd` or, when that is taken, to
// the first free numbered name there: 0 with `given` set, or the errno.
int renameToFreeName(int fromFd, const char* from, int toFd, const QByteArray& name, QByteArray& given) {
  const bool folder = isFolderEntry(fromFd, from);
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = NumberedName::numbered(name, folder, number);
    const int error = NoReplaceRename::rename(fromFd, from, toFd, candidate.constData(), folder);
    if (error == EEXIST) continue;
    if (error == 0) given = candidate;
    return error;
  }
  return EEXIST;
}

// A record's text: "<purpose> <chosen identity> <folder flags> <name>",
// the flags "i" (immutable) and "a" (append-only), each or "-"; the name,
// last, may hold any byte a name may.
struct AsideRecord {
  AsideFolder::Purpose purpose = AsideFolder::Purpose::trash;
  FileIdentity chosen;
  FileImmutability::Flags folderFlags;
  QByteArray name;

  static QByteArray text(AsideFolder::Purpose purpose, const FileIdentity& chosen, FileImmutability::Flags flags,
                         const QByteArray& name) {
    return purposeWord(purpose) + QByteArray(" ") + chosen.text() + ' ' + (flags.immutable ? 'i' : '-') +
           (flags.appendOnly ? 'a' : '-') + ' ' + name;
  }

  static std::optional<AsideRecord> read(int folderFd) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(folderFd, kRecordName, text, sizeof text);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof text)) return std::nullopt;
    const QByteArray record(text, length);
    const qsizetype first = record.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : record.indexOf(' ', first + 1);
    if (second < 0 || record.size() < second + 5 || record[second + 3] != ' ') return std::nullopt;
    AsideRecord parsed;
    const QByteArray purpose = record.left(first);
    if (purpose != "trash" && purpose != "remove") return std::nullopt;
    parsed.purpose = purpose == "trash" ? AsideFolder::Purpose::trash : AsideFolder::Purpose::remove;
    const std::optional<FileIdentity> chosen = FileIdentity::parse(record.mid(first + 1, second - first - 1));
    const QByteArray flags = record.mid(second + 1, 2);
    if ((flags[0] != 'i' && flags[0] != '-') || (flags[1] != 'a' && flags[1] != '-')) return std::nullopt;
    parsed.folderFlags = {flags[0] == 'i', flags[1] == 'a'};
    parsed.name = record.mid(second + 4);
    if (!chosen || parsed.name.isEmpty() || parsed.name.contains('/') || parsed.name == "." || parsed.name == "..")
      return std::nullopt;
    parsed.chosen = *chosen;
    return parsed;
  }
};

// Empties and removes the aside folder `name` of `parentFd`, open as
// `folderFd`, whose maker is gone: whether it was.
bool emptyAside(int parentFd, const QByteArray& name, int folderFd, const AsideRecord& record) {
  struct stat entry {};
  if (::fstatat(folderFd, AsideFolder::entryName(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
    const bool chosen = FileIdentity::of(entry) == record.chosen;
    if (record.purpose == AsideFolder::Purpose::remove && chosen) {
      if (TreeRemoval::removeOnItsFileSystem(folderFd, AsideFolder::entryName(), record.chosen) != 0) return false;
    } else {
      QByteArray given;
      if (renameToFreeName(folderFd, AsideFolder::entryName(), parentFd, record.name, given) != 0) return false;
    }
  } else if (errno != ENOENT) {
    return false;
  }
  ::unlinkat(folderFd, kRecordName, 0);
  return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

// Finishes the aside folder `name` of `parentFd`, open as `folderFd`, whose
// maker is gone, with the parent unlocked while it works when its record
// says the parent was locked; the parent gets those flags back, which a
// maker killed while they were lifted could not give back: whether the
// folder was finished.
bool finishAside(int parentFd, const QByteArray& name, int folderFd) {
  const std::optional<AsideRecord> record = AsideRecord::read(folderFd);
  // A maker killed before it wrote the record took nothing in: the folder
  // goes when it is empty.
  if (!record) return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
  const bool locked = record->folderFlags.immutable || record->folderFlags.appendOnly;
  if (locked) FileImmutability::writeOpen(parentFd, {});
  const bool finished = emptyAside(parentFd, name, folderFd, *record);
  if (locked) FileImmutability::writeOpen(parentFd, record->folderFlags);
  return finished;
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
  ::unlinkat(folder_.get(), kRecordName, 0);
  if (!isAtName(parentFd_, name_, folder_.get())) return;
  ::unlinkat(parentFd_, name_.constData(), AT_REMOVEDIR);
}

int AsideFolder::make(int parentFd, dev_t device, Purpose purpose, const FileIdentity& chosen, const QByteArray& name,
                      FileImmutability::Flags folderFlags) {
  const QByteArray record = AsideRecord::text(purpose, chosen, folderFlags, name);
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
    if (!isAtName(parentFd, folderName, folder.get())) continue;
    if (::symlinkat(record.constData(), folder.get(), kRecordName) != 0) return unmade(errno);
    folder_ = std::move(folder);
    parentFd_ = parentFd;
    name_ = folderName;
    entryOrigin_ = name;
    chosen_ = chosen;
    return 0;
  }
  return EEXIST;
}

int AsideFolder::takeIn() {
  if (::renameat2(parentFd_, entryOrigin_.constData(), folder_.get(), entryName(), RENAME_NOREPLACE) != 0) return errno;
  struct stat entry {};
  if (::fstatat(folder_.get(), entryName(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && FileIdentity::of(entry) == chosen_) {
    return 0;
  }
  putBack();
  return ESTALE;
}

int AsideFolder::moveOut(int toFd, const char* name) {
  return ::renameat2(folder_.get(), entryName(), toFd, name, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int AsideFolder::putBack() {
  QByteArray given;
  if (const int error = renameToFreeName(folder_.get(), entryName(), parentFd_, entryOrigin_, given)) return error;
  putBackAs_ = given == entryOrigin_ ? QByteArray() : given;
  return 0;
}

int AsideFolder::recover(int folderFd) {
  std::vector<QByteArray> candidates;
  {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return 0;
    DirectoryReader reader;
    reader.begin(listFd);
    DirectoryReader::Entry entry{};
    while (reader.next(entry)) {
      if (entry.name.starts_with(kPrefix)) candidates.emplace_back(QByteArray::fromStdString(std::string(entry.name)));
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
    if (isAtName(folderFd, name, aside.get()) && finishAside(folderFd, name, aside.get())) ++finished;
  }
  return finished;
}
