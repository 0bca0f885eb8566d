#include "platform/FreedesktopTrash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QList>
#include <QtGlobal>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "platform/ChosenEntry.h"
#include "platform/FileStatus.h"
#include "platform/MountTable.h"
#include "platform/ParentPath.h"
#include "platform/TrashEntryName.h"
#include "platform/TrashInfoFile.h"
#include "platform/TreeOwnership.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

QByteArray defaultHomeTrash() {
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  if (!dataHome.isEmpty() && dataHome.startsWith('/')) return dataHome + "/Trash";
  return qgetenv("HOME") + "/.local/share/Trash";
}

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

struct Owner {
  uid_t uid;
  gid_t gid;
  bool isCaller() const { return uid == geteuid() && gid == getegid(); }
};

// The parts of one trash folder, open for use.
struct OpenTrash {
  QByteArray folder;
  Descriptor files;
  Descriptor info;
  // What goes into Path=: the absolute path for the home trash, the path
  // below the top folder for a trash there.
  QByteArray originalPath;
};

QByteArray absolute(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  if (path.startsWith('/')) return path;
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here)) return path;
  const QByteArray folder(here);
  return (folder == "/" ? folder : folder + "/") + path;
}

QByteArray lastComponent(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

std::optional<QByteArray> realPath(const QByteArray& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.constData(), resolved)) return std::nullopt;
  return QByteArray(resolved);
}

// Opens `name` in `parentFd` as a folder of the owner's trash: made at mode
// 0700 (and given to the owner) when missing and `create`; a link is refused
// with ELOOP, a folder of someone else's with EACCES. Answers 0 or the errno.
int openOwnedFolder(int parentFd, const char* name, const Owner& owner, bool create, Descriptor& out) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  bool made = false;
  Descriptor fd(::openat(parentFd, name, kFlags));
  if (fd.get() < 0 && errno == ENOENT && create) {
    if (::mkdirat(parentFd, name, S_IRWXU) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      return errno;
    }
    fd = Descriptor(::openat(parentFd, name, kFlags));
  }
  if (fd.get() < 0) {
    const int error = errno;
    struct stat entry {};
    if (::fstatat(parentFd, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode)) return ELOOP;
    return error;
  }
  struct stat folder {};
  if (::fstat(fd.get(), &folder) != 0) return errno;
  if (made && !owner.isCaller() && ::fchown(fd.get(), owner.uid, owner.gid) != 0) return errno;
  if (!made && folder.st_uid != owner.uid) return EACCES;
  out = std::move(fd);
  return 0;
}

// Opens the trash folder at `folder` with its files/ and info/. Without
// `create` nothing is made, and missing parts inside an existing trash
// folder are left closed.
int openTrashFolder(const QByteArray& folder, const Owner& owner, bool create, OpenTrash& trash) {
  Descriptor top;
  if (int error = openOwnedFolder(AT_FDCWD, folder.constData(), owner, create, top)) return error;
  for (auto [name, part] : {std::pair{"files", &trash.files}, std::pair{"info", &trash.info}}) {
    const int error = openOwnedFolder(top.get(), name, owner, create, *part);
    if (error && !(error == ENOENT && !create)) return error;
  }
  trash.folder = folder;
  return 0;
}

// Makes the missing folders leading to the home trash, as the freedesktop
// base folders are made: mode 0700, the owner's. The way is walked folder by
// folder through descriptors: one that was there already may be reached
// through a link (a home folder may be one), one made here is opened without
// following a link and given away through its descriptor, so that a link
// put in its place cannot hand another folder to the owner.
void makeParents(const QByteArray& folder, const Owner& owner) {
  const QList<QByteArray> names = folder.split('/');
  Descriptor current(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (qsizetype index = 1; index + 1 < names.size() && current.get() >= 0; ++index) {
    const QByteArray& name = names[index];
    if (name.isEmpty()) continue;
    const bool made = ::mkdirat(current.get(), name.constData(), S_IRWXU) == 0;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (made ? O_NOFOLLOW : 0);
    Descriptor next(::openat(current.get(), name.constData(), flags));
    if (next.get() < 0) return;
    if (made && !owner.isCaller()) {
      struct stat madeHere {};
      if (::fstat(next.get(), &madeHere) != 0 || madeHere.st_uid != geteuid()) return;
      if (::fchown(next.get(), owner.uid, owner.gid) != 0) return;
    }
    current = std::move(next);
  }
}

// The device the home trash is on, or would be made on.
std::optional<dev_t> homeTrashDevice(QByteArray folder) {
  for (;;) {
    if (auto device = FileStatus::deviceOf(folder)) return device;
    if (errno != ENOENT || folder == "/") return std::nullopt;
    folder = parentPathOf(folder);
  }
}

// $topdir/.Trash/$uid when $topdir/.Trash is a sticky folder and not a
// link, else $topdir/.Trash-$uid.
int openTopTrash(const QByteArray& topdir, const Owner& owner, bool create, OpenTrash& trash) {
  const QByteArray base = topdir == "/" ? QByteArray() : topdir;
  const QByteArray uid = QByteArray::number(owner.uid);
  struct stat shared {};
  if (::lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
    if (openTrashFolder(base + "/.Trash/" + uid, owner, create, trash) == 0) return 0;
  }
  return openTrashFolder(base + "/.Trash-" + uid, owner, create, trash);
}

// Finds and opens the trash that takes the item at the absolute `path` on
// device `device`; `parent` is its folder with every link resolved (looked
// up from the path when not given).
int openTrashFor(const QByteArray& path, dev_t device, const QByteArray& homeTrash, const Owner& owner, bool create,
                 OpenTrash& trash, std::optional<QByteArray> parent = std::nullopt) {
  if (homeTrashDevice(homeTrash) == device) {
    trash.originalPath = path;
    // The folders leading to it are made only when missing: asking on every
    // item would cost a failed mkdir per path component.
    const int error = openTrashFolder(homeTrash, owner, create, trash);
    if (error != ENOENT || !create) return error;
    makeParents(homeTrash, owner);
    return openTrashFolder(homeTrash, owner, create, trash);
  }
  if (!parent) parent = realPath(parentPathOf(path));
  if (!parent) return errno;
  const auto table = MountTable::current();
  const std::optional<QByteArray> topdir = MountTable::mountPointHolding(*table, *parent);
  if (!topdir) return ENOENT;
  const QByteArray below = *parent == *topdir ? QByteArray() : parent->mid(*topdir == "/" ? 1 : topdir->size() + 1);
  trash.originalPath = (below.isEmpty() ? below : below + "/") + lastComponent(path);
  return openTopTrash(*topdir, owner, create, trash);
}

// The item itself, unless it cannot go to a trash on its own file system as
// a whole: a mount point, or a folder with something mounted inside. It
// must still be the object `entry` examined.
int examineItem(const ChosenEntry& entry, const std::optional<QByteArray>& parent, struct statx& item) {
  if (::statx(entry.parentFd(), entry.name(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_INO, &item) != 0) {
    return errno == ENOENT && entry.expectsIdentity() ? ChosenEntry::kNotChosen : errno;
  }
  if (FileIdentity::of(item) != entry.identity()) return ChosenEntry::kNotChosen;
  if ((item.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (item.stx_attributes & STATX_ATTR_MOUNT_ROOT)) return EBUSY;
  if (S_ISDIR(item.stx_mode)) {
    if (!parent) return ENOENT;
    const QByteArray canonical = (*parent == "/" ? QByteArray() : *parent) + '/' + entry.nameBytes();
    if (MountTable::hasMountBelow(*MountTable::current(), canonical)) return EBUSY;
  }
  return 0;
}

dev_t deviceOf(const struct statx& item) { return makedev(item.stx_dev_major, item.stx_dev_minor); }

// Writes the reserved info file; answers 0 or the errno.
int writeInfo(int fd, const QByteArray& text, const Owner& owner) {
  const ssize_t written = ::write(fd, text.constData(), text.size());
  if (written < 0) return errno;
  if (written != text.size()) return EIO;  // a short write sets no errno
  if (!owner.isCaller() && ::fchown(fd, owner.uid, owner.gid) != 0) return errno;
  return 0;
}

// Moves the item into files/`name` without replacing anything: 0, EEXIST
// when the name is taken, or another errno.
int moveInto(const ChosenEntry& entry, bool isFolderItself, const OpenTrash& trash, const QByteArray& name) {
  if (::renameat2(entry.parentFd(), entry.name(), trash.files.get(), name.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL || isFolderItself) return errno;
  // A file system without RENAME_NOREPLACE: a new link never replaces.
  if (::linkat(entry.parentFd(), entry.name(), trash.files.get(), name.constData(), 0) != 0) return errno;
  if (::unlinkat(entry.parentFd(), entry.name(), 0) == 0) return 0;
  const int error = errno;
  ::unlinkat(trash.files.get(), name.constData(), 0);
  return error;
}

// Whether the entry leads to a folder, following a final link as a shell's
// test -d would (relative to its folder's descriptor).
bool leadsToAFolder(const ChosenEntry& entry) {
  struct stat target {};
  return ::fstatat(entry.parentFd(), entry.name(), &target, 0) == 0 && S_ISDIR(target.st_mode);
}

}  // namespace

FreedesktopTrash::FreedesktopTrash() : FreedesktopTrash(defaultHomeTrash(), getuid(), getgid()) {}

FreedesktopTrash::FreedesktopTrash(QByteArray homeTrash, uid_t uid, gid_t gid)
    : homeTrash_(std::move(homeTrash)), uid_(uid), gid_(gid) {}

FileOperationOutcome FreedesktopTrash::trashItem(const QByteArray& path, std::optional<FileIdentity> expected) const {
  const ChosenEntry entry(absolute(path), expected);
  return trash(entry, path);
}

FileOperationOutcome FreedesktopTrash::trashEntry(const ChosenEntry& entry) const { return trash(entry, entry.path()); }

FileOperationOutcome FreedesktopTrash::trash(const ChosenEntry& entry, const QByteArray& path) const {
  if (entry.error()) return FileOperationOutcome::failure(entry.error(), path);
  const std::optional<QByteArray> parent = entry.parentRealPath();
  struct statx status {};
  if (int error = examineItem(entry, parent, status)) return FileOperationOutcome::failure(error, path);
  const Owner owner{uid_, gid_};
  OpenTrash trash;
  if (int error = openTrashFor(entry.path(), deviceOf(status), homeTrash_, owner, true, trash, parent)) {
    return FileOperationOutcome::failure(error, path);
  }
  const QByteArray& name = entry.nameBytes();
  const QByteArray info = TrashInfoFile::contents(trash.originalPath, std::time(nullptr));
  const bool isFolderItself = S_ISDIR(status.stx_mode);
  std::optional<bool> leadsToFolder;
  for (int number = 0;; ++number) {
    // A taken name is numbered; whether it splits at a dot follows a link
    // to a folder, as a shell's test -d would.
    if (number == 1) leadsToFolder = leadsToAFolder(entry);
    const QByteArray candidate = TrashEntryName::numbered(name, leadsToFolder.value_or(isFolderItself), number);
    const QByteArray infoName = candidate + ".trashinfo";
    // Reserving the info file first keeps concurrent trashers of the same
    // name apart.
    Descriptor reserved(::openat(trash.info.get(), infoName.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (reserved.get() < 0) {
      if (errno == EEXIST) continue;
      return FileOperationOutcome::failure(errno, path);
    }
    int error = writeInfo(reserved.get(), info, owner);
    // The last look before the move: the name must still hold the object
    // examined.
    if (!error) error = entry.recheck();
    if (!error) error = moveInto(entry, isFolderItself, trash, candidate);
    if (!error) {
      // What root moved into another user's trash becomes that user's, so
      // that emptying the trash is not refused; a part that cannot be given
      // away does not undo the move.
      if (!owner.isCaller()) TreeOwnership::give(trash.files.get(), candidate.constData(), owner.uid, owner.gid);
      return FileOperationOutcome::success(trash.folder + "/files/" + candidate);
    }
    ::unlinkat(trash.info.get(), infoName.constData(), 0);
    if (error != EEXIST) return FileOperationOutcome::failure(error, path);
  }
}

std::optional<QByteArray> FreedesktopTrash::trashFolderFor(const QByteArray& path, bool create) const {
  const QByteArray item = absolute(path);
  struct statx status {};
  if (::statx(AT_FDCWD, item.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &status) != 0) {
    return std::nullopt;
  }
  OpenTrash trash;
  if (openTrashFor(item, deviceOf(status), homeTrash_, Owner{uid_, gid_}, create, trash) != 0) return std::nullopt;
  return trash.folder;
}

std::optional<dev_t> FreedesktopTrash::homeTrashDevice() const { return ::homeTrashDevice(homeTrash_); }
