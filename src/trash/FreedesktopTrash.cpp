#include "trash/FreedesktopTrash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QtGlobal>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "desktop/UserFolders.h"
#include "files/EntryTimes.h"
#include "files/FileDescriptor.h"
#include "files/FileImmutability.h"
#include "files/FileMoment.h"
#include "files/FileStatus.h"
#include "files/GuardedPath.h"
#include "files/NumberedName.h"
#include "mounts/FileSystemQuirks.h"
#include "mounts/MountTable.h"
#include "rootfiles/AsideFolder.h"
#include "rootfiles/ChosenEntry.h"
#include "rootfiles/FlagsLift.h"
#include "rootfiles/PendingHandover.h"
#include "rootfiles/TreeOwnership.h"
#include "rootfiles/UserRightsChild.h"
#include "runtime/PathBytes.h"
#include "transfer/NoReplaceRename.h"
#include "trash/HomeTrashOpening.h"
#include "trash/TrashInfoDraft.h"
#include "trash/TrashInfoFile.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

QByteArray defaultHomeTrash() { return QFile::encodeName(UserFolders::homeTrash()); }

struct Owner {
  uid_t uid;
  gid_t gid;
  bool isCaller() const { return uid == geteuid() && gid == getegid(); }
};

// The parts of one trash folder, open for use.
struct OpenTrash {
  QByteArray folder;
  FileDescriptor files;
  FileDescriptor info;
  // What goes into Path=: the absolute path for the home trash, the path
  // below the top folder for a trash there.
  QByteArray originalPath;
  // Where opening it failed, when it did not fail at the item.
  QByteArray concerned;
};

QByteArray absolute(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  if (path.startsWith('/')) return path;
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here)) return path;
  return PathBytes::absoluteUnder(path, QByteArray(here));
}

std::optional<QByteArray> realPath(const QByteArray& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.constData(), resolved)) return std::nullopt;
  return QByteArray(resolved);
}

// Whether a descriptor given back for the home trash is what the trash may
// be: a folder of the owner's on the item's device.
bool isOwnersFolder(int fd, const Owner& owner, dev_t device) {
  struct stat folder {};
  return ::fstat(fd, &folder) == 0 && S_ISDIR(folder.st_mode) &&
         FileSystemQuirks::mayBeOwnedBy(fd, folder.st_uid, owner.uid) && folder.st_dev == device;
}

// Runs `opening` in a child that has only the owner's rights (keeping
// `keep` open for it) and takes the parts it opened into `trash`: 0 with
// `answer` filled, or the errno of the child's passage.
int openTrashAsOwner(const HomeTrashOpening& opening, const Owner& owner, HomeTrashOpening::Answer& answer,
                     OpenTrash& trash, int keep = -1) {
  UserRightsChild::Received received;
  const int error = UserRightsChild::run(
      UserRightsChild::rightsOf(owner.uid, owner.gid),
      [&opening](UserRightsChild::ChildAnswer& child) {
        HomeTrashOpening::Answer found;
        opening.run(found);
        // Which of the two parts come, in this order: either may be missing
        // when nothing is made.
        child.numbers = {found.errnum, found.reached, found.elsewhere ? 1 : 0,
                         (found.files >= 0 ? 1 : 0) | (found.info >= 0 ? 2 : 0)};
        for (const int fd : {found.files, found.info}) {
          if (fd >= 0) child.descriptors[child.descriptorCount++] = fd;
        }
      },
      received, keep);
  if (error) return error;
  answer.errnum = static_cast<int>(received.numbers[0]);
  answer.reached = static_cast<int>(received.numbers[1]);
  answer.elsewhere = received.numbers[2] != 0;
  const long long parts = received.numbers[3];
  if (answer.errnum) return 0;
  if (received.descriptors.size() != static_cast<size_t>((parts & 1) + (parts >> 1 & 1))) return ECHILD;
  size_t next = 0;
  if (parts & 1) trash.files = std::move(received.descriptors[next++]);
  if (parts & 2) trash.info = std::move(received.descriptors[next]);
  return 0;
}

// Opens the home trash and its parts as HomeTrashOpening does, with the
// owner's rights: here when the owner is the caller, else in a child that has
// only the owner's rights, which hands back the two descriptors. Root thus
// never makes or opens for writing a folder by the path the user's side
// names, whatever links it holds. Sets `elsewhere` when the trash is not on
// the item's device.
int openHomeTrash(const QByteArray& homeTrash, dev_t device, const Owner& owner, bool create, OpenTrash& trash,
                  bool& elsewhere) {
  const HomeTrashOpening opening(homeTrash, device, owner.uid, create);
  HomeTrashOpening::Answer answer;
  if (owner.isCaller()) {
    opening.run(answer);
    trash.files = FileDescriptor(answer.files);
    trash.info = FileDescriptor(answer.info);
  } else if (int error = openTrashAsOwner(opening, owner, answer, trash)) {
    trash.concerned = homeTrash;
    return error;
  }
  elsewhere = answer.elsewhere;
  if (answer.errnum) {
    trash.concerned = opening.concerned(answer);
    return answer.errnum;
  }
  for (const FileDescriptor* part : {&trash.files, &trash.info}) {
    if (part->valid() && !isOwnersFolder(part->get(), owner, device)) {
      trash.concerned = homeTrash;
      return EACCES;
    }
  }
  trash.folder = homeTrash;
  return 0;
}

// The device the home trash is on, or would be made on.
std::optional<dev_t> homeTrashDevice(QByteArray folder) {
  for (;;) {
    if (auto device = FileStatus::deviceOf(folder)) return device;
    if (errno != ENOENT || folder == "/" || folder.isEmpty()) return std::nullopt;
    folder = PathBytes::parentPath(folder);
  }
}

// Opens the trash folder `name` in the folder open as `folderFd` (its path
// `path`) with its files/ and info/, with the owner's rights: here when the
// owner is the caller, else in a child that has only the owner's rights, so
// that root never makes a folder in a top folder others may rename in.
// Without `create` nothing is made, and missing parts are left closed.
int openTrashIn(int folderFd, const QByteArray& name, const QByteArray& path, dev_t device, const Owner& owner,
                bool create, OpenTrash& trash) {
  const HomeTrashOpening opening(folderFd, name, path, device, owner.uid, create);
  HomeTrashOpening::Answer answer;
  if (owner.isCaller()) {
    opening.run(answer);
    trash.files = FileDescriptor(answer.files);
    trash.info = FileDescriptor(answer.info);
  } else if (int error = openTrashAsOwner(opening, owner, answer, trash, folderFd)) {
    return error;
  }
  if (answer.errnum) return answer.errnum;
  for (const FileDescriptor* part : {&trash.files, &trash.info}) {
    if (part->valid() && !isOwnersFolder(part->get(), owner, device)) return EACCES;
  }
  trash.folder = path;
  return 0;
}

// $topdir/.Trash/$uid when $topdir/.Trash is a sticky folder (not a link)
// of root's or the owner's, else $topdir/.Trash-$uid; `topFd` is the top
// folder. .Trash is judged on the descriptor it is then used through, so
// that what is checked is what is used.
int openTopTrash(int topFd, const QByteArray& topdir, dev_t device, const Owner& owner, bool create,
                 OpenTrash& trash) {
  const QByteArray base = topdir == "/" ? QByteArray() : topdir;
  const QByteArray uid = QByteArray::number(owner.uid);
  const FileDescriptor shared(::openat(topFd, ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (shared.valid() && ::fstat(shared.get(), &status) == 0 && (status.st_mode & S_ISVTX) &&
      (status.st_uid == 0 || status.st_uid == owner.uid)) {
    if (openTrashIn(shared.get(), uid, base + "/.Trash/" + uid, device, owner, create, trash) == 0) return 0;
  }
  const int error = openTrashIn(topFd, ".Trash-" + uid, base + "/.Trash-" + uid, device, owner, create, trash);
  // A refusal names the trash folder, which may be another user's making.
  if (error) trash.concerned = base + "/.Trash-" + uid;
  return error;
}

// Finds and opens the trash that takes the item at the absolute `path` on
// device `device`; `parent` is its folder with every link resolved (looked
// up from the path when not given).
int openTrashFor(const QByteArray& path, dev_t device, const QByteArray& homeTrash, const Owner& owner, bool create,
                 OpenTrash& trash, std::optional<QByteArray> parent = std::nullopt) {
  bool elsewhere = false;
  const int error = openHomeTrash(homeTrash, device, owner, create, trash, elsewhere);
  if (!elsewhere) {
    trash.originalPath = path;
    return error;
  }
  trash.concerned.clear();
  if (!parent) parent = realPath(PathBytes::parentPath(path));
  if (!parent) return errno;
  const auto table = MountTable::current();
  const std::optional<QByteArray> topdir = MountTable::mountPointHolding(*table, *parent);
  if (!topdir) return ENOENT;
  const QByteArray below = *parent == *topdir ? QByteArray() : parent->mid(*topdir == "/" ? 1 : topdir->size() + 1);
  trash.originalPath = (below.isEmpty() ? below : below + "/") + PathBytes::lastComponent(path);
  // The top folder is reached as the item's folder was: no link another
  // user owns on the way, and it must be on the item's device.
  const int topFd = GuardedPath::openFolder(*topdir, owner.uid);
  if (topFd < 0) return -topFd;
  const FileDescriptor top(topFd);
  struct stat status {};
  if (::fstat(topFd, &status) != 0) return errno;
  if (status.st_dev != device) return EXDEV;
  return openTopTrash(topFd, *topdir, device, owner, create, trash);
}

// The item itself, unless it cannot go to a trash on its own file system as
// a whole: a mount point, or a folder with something mounted inside (EBUSY,
// `mountPoint` then naming the mount). It must still be the object `entry`
// examined.
int examineItem(const ChosenEntry& entry, const std::optional<QByteArray>& parent, struct statx& item,
                QByteArray& mountPoint) {
  if (::statx(entry.parentFd(), entry.name(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_INO, &item) != 0) {
    return errno == ENOENT && entry.expectsIdentity() ? ChosenEntry::kNotChosen : errno;
  }
  if (FileIdentity::of(item) != entry.identity()) return ChosenEntry::kNotChosen;
  if ((item.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (item.stx_attributes & STATX_ATTR_MOUNT_ROOT)) return EBUSY;
  if (S_ISDIR(item.stx_mode)) {
    if (!parent) return ENOENT;
    const QByteArray canonical = (*parent == "/" ? QByteArray() : *parent) + '/' + entry.nameBytes();
    if (const auto below = MountTable::mountBelow(*MountTable::current(), canonical)) {
      mountPoint = *below;
      return EBUSY;
    }
  }
  return 0;
}

// Clears, the first time this process uses a trash, the info files that a
// process of this user killed while it moved an item there left (see
// TrashInfoDraft).
void sweepInfoLeftOnce(const OpenTrash& trash) {
  static std::mutex sweptMutex;
  static std::set<QByteArray> swept;
  {
    std::lock_guard lock(sweptMutex);
    if (!swept.insert(trash.folder).second) return;
  }
  TrashInfoDraft::sweepLeft(trash.info.get(), trash.files.get());
}

dev_t deviceOf(const struct statx& item) { return makedev(item.stx_dev_major, item.stx_dev_minor); }

// Whether the folder open as `folderFd` is on a mount that is read-only.
bool isOnReadOnlyMount(int folderFd) {
  struct statvfs volume {};
  return ::fstatvfs(folderFd, &volume) == 0 && (volume.f_flag & ST_RDONLY);
}

// Writes the reserved info file; answers 0 or the errno.
int writeInfo(int fd, const QByteArray& text, const Owner& owner) {
  const ssize_t written = ::write(fd, text.constData(), text.size());
  if (written < 0) return errno;
  if (written != text.size()) return EIO;  // a short write sets no errno
  if (!owner.isCaller() && ::fchown(fd, owner.uid, owner.gid) != 0) return errno;
  return 0;
}

// Moves the item into files/`name` without replacing anything: 0, EEXIST
// when the name is taken, or another errno. Its info file, taken under that
// name first, holds the name: nothing else is made there, so that a process
// killed before the move leaves no empty file in files/ under an info file.
int moveInto(const ChosenEntry& entry, bool isFolderItself, const OpenTrash& trash, const QByteArray& name) {
  return NoReplaceRename::renameToHeldName(entry.parentFd(), entry.name(), trash.files.get(), name.constData(),
                                           isFolderItself);
}

// Whether the entry `name` of the folder open as `folderFd` leads to a
// folder, following a final link as a shell's test -d would.
bool leadsToAFolder(int folderFd, const char* name) {
  struct stat target {};
  return ::fstatat(folderFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

// The move into files/`name` by the caller's own rights, then the look at
// what that name holds: anything but the entry examined (another object
// exchanged for it at the last moment) goes back, never replacing what
// stands at the old name by then, and the item is refused. 0, EEXIST when
// the name is taken, ChosenEntry::kNotChosen, or another errno.
// The change time the move stamped on the entry, read right after it, goes
// to `movedAt`: whatever is done to it later (anything moved into it) is
// no part of the move.
int moveIntoAndCheck(const ChosenEntry& entry, bool isFolderItself, const OpenTrash& trash, const QByteArray& name,
                     std::optional<FileMoment>& movedAt) {
  if (int error = entry.recheck()) return error;
  if (int error = moveInto(entry, isFolderItself, trash, name)) return error;
  struct statx moved {};
  if (::statx(trash.files.get(), name.constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_CTIME, &moved) == 0 &&
      FileIdentity::of(moved) == entry.identity()) {
    if (moved.stx_mask & STATX_CTIME) movedAt = FileMoment::of(moved.stx_ctime);
    return 0;
  }
  ::renameat2(trash.files.get(), name.constData(), entry.parentFd(), entry.name(), RENAME_NOREPLACE);
  return ChosenEntry::kNotChosen;
}

// Tells in `moved` what of the entry moved into the trash `handed` says is
// not the trash owner's to remove: what the handover left another user's,
// and what else she cannot remove.
void tell(const TreeOwnership::Outcome& handed, FileOperationOutcome& moved) {
  const auto below = [&moved](const std::string& path) {
    return moved.path + (path.empty() ? QByteArray() : '/' + QByteArray::fromStdString(path));
  };
  if (!handed.whole()) {
    moved.firstNotHandedOver = below(handed.firstLeft);
    moved.notHandedOverBecause = handed.firstError;
  }
  moved.notHandedOver = handed.left;
  if (handed.kept) {
    moved.keptNotScanned = handed.kept;
    moved.firstKeptNotScanned = below(handed.firstKept);
  }
  if (handed.unremovable) {
    moved.unremovable = handed.unremovable;
    moved.firstUnremovable = below(handed.firstUnremovable);
  }
}

// The owner of the entry `below` (a path below the object open as
// `objectFd`, "" for the object itself), reached name by name without
// following a link; none when it cannot be reached.
std::optional<uid_t> ownerBelow(int objectFd, const std::string& below) {
  if (below.empty()) return std::nullopt;
  FileDescriptor folder(::fcntl(objectFd, F_DUPFD_CLOEXEC, 0));
  size_t from = 0;
  for (;;) {
    const size_t slash = below.find('/', from);
    const std::string name = below.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    if (!folder.valid() || name.empty()) return std::nullopt;
    if (slash == std::string::npos) {
      struct stat entry {};
      if (::fstatat(folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
      return entry.st_uid;
    }
    folder = FileDescriptor(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
    from = slash + 1;
  }
}

// Tells in `moved` what the owner's own move of the object open as
// `movedFd` (`ownerBefore`'s until then) left in her trash that she cannot
// remove, who owned it when that was another user (root, who may remove
// anything but what is immutable, needs nothing handed over), and the
// change time the move stamped on it, `movedAt`. Of an item that was hers,
// it tells the owner of the first entry she cannot remove, when that is
// another user: root may hand over what was his.
void tellOwnMove(int movedFd, uid_t ownerBefore, const Owner& owner, const std::optional<FileMoment>& movedAt,
                 FileOperationOutcome& moved) {
  const TreeOwnership::Outcome inspected = TreeOwnership::inspect(movedFd, owner.uid, owner.gid);
  tell(inspected, moved);
  if (ownerBefore != owner.uid && owner.uid != 0) moved.ownerBefore = ownerBefore;
  if (ownerBefore == owner.uid && owner.uid != 0 && inspected.unremovable) {
    const std::optional<uid_t> inside = ownerBelow(movedFd, inspected.firstUnremovable);
    if (inside && *inside != 0 && *inside != owner.uid) moved.ownerInside = inside;
  }
  moved.movedAt = movedAt;
}

// Gives the object open as `movedFd`, moved into the trash, from
// `formerOwner` to the trash's owner, and only what of it `scanned` says
// the scan read as it read it; what could not be given stays noted in
// `pending` (when there is one: nothing changes owner when the item was
// hers) for the next run into this trash. Told in `moved`, with what else
// she cannot remove: whether the handover is whole.
bool handOver(int movedFd, PendingHandover* pending, uid_t formerOwner, const Owner& owner,
              const ScannedEntries& scanned, FileOperationOutcome& moved) {
  const TreeOwnership::Outcome handed = TreeOwnership::give(movedFd, formerOwner, owner.uid, owner.gid, scanned);
  if (pending) pending->walkEnded(handed);
  tell(handed, moved);
  return handed.whole();
}

// Whether the two descriptors stand for the same folder.
bool sameFolder(int oneFd, int otherFd) {
  struct stat one {};
  struct stat other {};
  return ::fstat(oneFd, &one) == 0 && ::fstat(otherFd, &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// The first mount point inside the item moved to `name` of the trash's
// files/ folder, by its path below the item ("/a/b"): something mounted
// there after the item was examined, which only its mounter or root could
// take out of the trash. None when nothing is, or the folder's path cannot
// be told.
std::optional<QByteArray> mountInsideMoved(const OpenTrash& trash, const QByteArray& name) {
  const std::optional<QByteArray> files = realPath("/proc/self/fd/" + QByteArray::number(trash.files.get()));
  if (!files) return std::nullopt;
  const QByteArray moved = (*files == "/" ? QByteArray() : *files) + '/' + name;
  const std::optional<QByteArray> mount = MountTable::mountBelow(*MountTable::current(), moved);
  if (!mount) return std::nullopt;
  return mount->mid(moved.size());
}

}  // namespace

FreedesktopTrash::FreedesktopTrash() : FreedesktopTrash(defaultHomeTrash(), getuid(), getgid()) {}

FreedesktopTrash::FreedesktopTrash(QByteArray homeTrash, uid_t uid, gid_t gid)
    : homeTrash_(std::move(homeTrash)), uid_(uid), gid_(gid) {}

FileOperationOutcome FreedesktopTrash::trashItem(const QByteArray& path, std::optional<FileIdentity> expected,
                                                 ChosenEntry::Scan scan) const {
  const ChosenEntry entry(absolute(path), expected, std::nullopt, std::move(scan));
  return trash(entry, path, nullptr);
}

FileOperationOutcome FreedesktopTrash::trashEntry(const ChosenEntry& entry, FlagsLift* lift) const {
  return trash(entry, entry.path(), lift);
}

FileOperationOutcome FreedesktopTrash::trash(const ChosenEntry& entry, const QByteArray& path,
                                             FlagsLift* lift) const {
  if (entry.error()) return FileOperationOutcome::failure(entry.error(), path);
  const std::optional<QByteArray> parent = entry.parentRealPath();
  struct statx status {};
  QByteArray mountPoint;
  if (int error = examineItem(entry, parent, status, mountPoint)) {
    // A folder with a mount inside is told as a move or copy tells it.
    FileOperationOutcome refused = FileOperationOutcome::failure(error, mountPoint.isEmpty() ? path : mountPoint);
    refused.holdsMount = !mountPoint.isEmpty();
    return refused;
  }
  const Owner owner{uid_, gid_};
  // What root moves for another user is given to them from a descriptor of
  // the very object moved, taken before the move: a process of theirs that
  // puts something else at its name in files/ afterwards gets nothing.
  // The user's own move looks at what it moved the same way, through that
  // descriptor, for what she cannot remove.
  FileDescriptor moved(::openat(entry.parentFd(), entry.name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (!moved.valid() || ::fstat(moved.get(), &opened) != 0) return FileOperationOutcome::failure(errno, path);
  if (FileIdentity::of(opened) != entry.identity()) return FileOperationOutcome::failure(ChosenEntry::kNotChosen, path);
  const uid_t formerOwner = owner.isCaller() ? owner.uid : opened.st_uid;
  // An item on a read-only mount (a read-only bind mount of a writable
  // disk among them, whose home trash the rename could not reach) goes
  // nowhere: told as such, before any trash is looked for.
  if (isOnReadOnlyMount(entry.parentFd())) return FileOperationOutcome::failure(EROFS, path);
  OpenTrash trash;
  if (int error = openTrashFor(entry.path(), deviceOf(status), homeTrash_, owner, true, trash, parent)) {
    return FileOperationOutcome::failure(error, trash.concerned.isEmpty() ? path : trash.concerned);
  }
  // Root acting for another user first takes the entry aside, into a
  // folder of its own beside it that no one else can change, and checks it
  // there: an exchange in the entry's folder at the last moment leaves the
  // wrong object aside, which goes back untouched. What was checked is then
  // what goes to files/ and is given away.
  std::optional<AsideFolder> aside;
  const AsideFolder::Handover handover{trash.files.get(), owner.uid, owner.gid};
  if (!owner.isCaller()) {
    AsideFolder::recover(entry.parentFd(), &handover);
    PendingHandover::finishIn(trash.files.get());
  }
  // A refused entry that root had set aside goes back, and its aside folder
  // goes, both in the entry's folder; one that cannot leave it stays there,
  // and the refusal says where.
  // The handover's note goes last, once root's folder is gone: it names
  // where that folder is, for the next run to finish a killed one.
  std::optional<PendingHandover> pending;
  const auto refuse = [&](int error) {
    FileOperationOutcome refusal = FileOperationOutcome::failure(error, path);
    if (aside) {
      FlagsLift::around(lift, [&] {
        if (aside->holdsEntry()) aside->putBack();
        refusal.putBackAs = aside->putBackAs();
        return 0;
      });
      if (aside->holdsEntry()) refusal.leftAside = aside->leftIn();
      FlagsLift::around(lift, [&] {
        aside.reset();
        return 0;
      });
    }
    if (pending && refusal.leftAside.isEmpty()) pending->drop();
    return refusal;
  };
  const QByteArray& name = entry.nameBytes();
  const QByteArray info = TrashInfoFile::contents(trash.originalPath, std::time(nullptr));
  const bool isFolderItself = S_ISDIR(status.stx_mode);
  sweepInfoLeftOnce(trash);
  // The info file is written once, as a draft that a sweep knows for ours
  // should this process be killed before the item is in files/, and linked
  // under each candidate name in turn. Whatever may fail for lack of room is
  // made before the entry leaves its folder, so that a full file system
  // finds it still there.
  TrashInfoDraft draft(trash.info.get(), EntryTimes::beforeRename(entry.parentFd(), entry.name()));
  if (int error = draft.error() ? draft.error() : writeInfo(draft.fd(), info, owner)) return refuse(error);
  std::optional<bool> leadsToFolder;
  int number = 0;
  QByteArray candidate;
  // Links the draft under the next candidate name whose info file's name is
  // free, which `candidate` then holds: 0, or the errno.
  const auto reserveName = [&] {
    for (;; ++number) {
      // A taken name is numbered; whether it splits at a dot follows a link
      // to a folder, as a shell's test -d would.
      if (number == 1 && !leadsToFolder)
        leadsToFolder = aside ? leadsToAFolder(aside->folderFd(), AsideFolder::entryName())
                              : leadsToAFolder(entry.parentFd(), entry.name());
      // Its info file's name, longer by the suffix, must fit too.
      candidate = NumberedName::numbered(name, leadsToFolder.value_or(isFolderItself), number,
                                         NAME_MAX - qsizetype(qstrlen(".trashinfo")));
      // Taking the info file's name first keeps concurrent trashers of the
      // same name apart.
      const int error = draft.linkAs(candidate + ".trashinfo");
      if (error != EEXIST) {
        ++number;
        return error;
      }
    }
  };
  if (int error = reserveName()) return refuse(error);
  // The handover, when there is one, is noted before the entry can go,
  // under each name it may take, with the folder where root sets it aside,
  // so that a run killed before it is whole leaves it to the next. Only
  // what the scan read below the item, as it read it, is given.
  if (!owner.isCaller() && formerOwner != owner.uid) pending.emplace(moved.get());
  struct stat parentStatus {};
  std::optional<PendingHandover::AsideParent> asideParent;
  if (::fstat(entry.parentFd(), &parentStatus) == 0)
    asideParent = PendingHandover::AsideParent{entry.parentPath(), FileIdentity::of(parentStatus)};
  const auto notePending = [&] {
    return pending ? pending->write(trash.files.get(), candidate, formerOwner, owner.uid, owner.gid,
                                    entry.scannedEntries(), asideParent)
                   : 0;
  };
  if (int error = notePending()) return refuse(error);
  if (!owner.isCaller()) {
    aside.emplace();
    const FileImmutability::Flags folderFlags = FileImmutability::ofOpen(entry.parentFd()).value_or(FileImmutability::Flags{});
    const FileImmutability::Flags entryFlags =
        FileImmutability::ofEntryAt(entry.parentFd(), entry.name()).value_or(FileImmutability::Flags{});
    int error = entry.recheck();
    // Its place in files/ is noted before it is taken in, so that a run
    // killed after it moved on leaves what the next one needs to give it to
    // the owner.
    if (!error) error = FlagsLift::around(lift, [&] {
                  if (int made = aside->make(entry.parentFd(), deviceOf(status), AsideFolder::Purpose::trash, entry.identity(),
                                             entry.nameBytes(), folderFlags, entryFlags))
                    return made;
                  if (int scanned = pending ? aside->noteScanned(pending->scanned()) : 0) return scanned;
                  if (int noted = aside->notePlace(trash.files.get(), candidate, formerOwner)) return noted;
                  return aside->takeIn();
                });
    if (error) return refuse(error);
  }
  std::optional<FileMoment> movedAt;
  for (;;) {
    int error = aside ? aside->moveOut(trash.files.get(), candidate.constData()) : FlagsLift::around(lift, [&] {
      if (const int locked = lift ? lift->liftEntry() : 0) return locked;
      return moveIntoAndCheck(entry, isFolderItself, trash, candidate, movedAt);
    });
    // Root looks again once the item is in the trash: something mounted
    // inside meanwhile sends it back where it came from, and the refusal
    // names the mount there.
    const std::optional<QByteArray> mounted = !error && aside ? mountInsideMoved(trash, candidate) : std::nullopt;
    const bool mountStays = mounted && aside->takeBack(trash.files.get(), candidate.constData()) != 0;
    if (mounted && !mountStays) {
      FileOperationOutcome refused = refuse(EBUSY);
      const QByteArray folder = entry.parentPath() == "/" ? QByteArray() : entry.parentPath();
      refused.path = folder + '/' + (refused.putBackAs.isEmpty() ? name : refused.putBackAs) + *mounted;
      refused.holdsMount = true;
      return refused;
    }
    if (!error) {
      draft.keep();
      FileOperationOutcome moveDone = FileOperationOutcome::success(trash.folder + "/files/" + candidate);
      // What root moved into another user's trash becomes that user's, so
      // that emptying the trash is not refused; a part that cannot be given
      // away does not undo the move, and is given by the next run into this
      // trash where it can be. What the user moved herself is looked at
      // for what she cannot remove.
      bool whole = true;
      if (!owner.isCaller())
        whole = handOver(moved.get(), pending ? &*pending : nullptr, formerOwner, owner,
                         pending ? pending->scanned() : entry.scannedEntries(), moveDone);
      else
        tellOwnMove(moved.get(), opened.st_uid, owner, movedAt, moveDone);
      // A mount that could not be sent back with the item is in the trash
      // now, and she cannot remove it.
      if (mountStays && moveDone.unremovable == 0) {
        moveDone.unremovable = 1;
        moveDone.firstUnremovable = moveDone.path + *mounted;
      }
      if (aside) {
        FlagsLift::around(lift, [&] {
          aside.reset();
          return 0;
        });
      }
      if (pending && whole) pending->drop();
      return moveDone;
    }
    // The draft unlinks the name it was linked as.
    if (error == EEXIST) error = reserveName();
    if (!error && aside) error = aside->notePlace(trash.files.get(), candidate, formerOwner);
    if (!error) error = notePending();
    if (error) return refuse(error);
  }
}

FileOperationOutcome FreedesktopTrash::handOverEntry(const ChosenEntry& entry, FileMoment since,
                                                     std::optional<FileMoment> scanBegan,
                                                     std::optional<uid_t> otherOwner) const {
  const QByteArray& path = entry.path();
  if (entry.error()) return FileOperationOutcome::failure(entry.error(), path);
  const Owner owner{uid_, gid_};
  if (owner.isCaller()) return FileOperationOutcome::failure(EPERM, path);
  // The trash is found and opened as for a move of the item, with her
  // rights alone; the item's folder must be its files/ folder itself, not
  // one a path or a link of hers makes look like it.
  OpenTrash trash;
  if (int error = openTrashFor(path, entry.status().st_dev, homeTrash_, owner, false, trash, entry.parentRealPath())) {
    return FileOperationOutcome::failure(error, trash.concerned.isEmpty() ? path : trash.concerned);
  }
  if (!trash.files.valid() || !sameFolder(trash.files.get(), entry.parentFd()))
    return FileOperationOutcome::failure(ChosenEntry::kNotChosen, path);
  // What is given is given from a descriptor of the chosen object: whatever
  // a process of hers puts at its name afterwards gets nothing.
  const QByteArray& name = entry.nameBytes();
  const FileDescriptor moved(::openat(trash.files.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (!moved.valid() || ::fstat(moved.get(), &opened) != 0) {
    return FileOperationOutcome::failure(errno == ENOENT ? ChosenEntry::kNotChosen : errno, path);
  }
  if (FileIdentity::of(opened) != entry.identity()) return FileOperationOutcome::failure(ChosenEntry::kNotChosen, path);
  // A killed run of this very handover may have left it to finish: who
  // owns the item is looked at once that is done.
  PendingHandover::finishIn(trash.files.get());
  struct statx item {};
  if (::statx(moved.get(), "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_UID | FileMoment::kStatxMask, &item) != 0)
    return FileOperationOutcome::failure(errno, path);
  FileOperationOutcome handedOver = FileOperationOutcome::success(trash.folder + "/files/" + name);
  const bool hers = item.stx_uid == owner.uid;
  const bool takesOtherOwner = hers && otherOwner && *otherOwner != 0 && *otherOwner != owner.uid;
  if (hers && !takesOtherOwner) {
    tell(TreeOwnership::inspect(moved.get(), owner.uid, owner.gid), handedOver);
    return handedOver;
  }
  const uid_t formerOwner = takesOtherOwner ? *otherOwner : item.stx_uid;
  // The object the scan read, where births tell it; and the object her
  // move left, whatever the file system keeps: a change time after the one
  // her move stamped means something was done to it since.
  if (scanBegan && !scanBegan->isAfterFolder(FileMoment::bornAt(item)))
    return FileOperationOutcome::failure(ChosenEntry::kNotChosen, path);
  if (!hers && (item.stx_mask & STATX_CTIME) && FileMoment::of(item.stx_ctime) > since) {
    FileOperationOutcome refused = FileOperationOutcome::failure(EAGAIN, path);
    refused.sourceChanged = true;
    return refused;
  }
  // Noted before anything changes owner, with what the scan read below
  // the item, so that the run that finishes it after a kill gives nothing
  // else either.
  PendingHandover pending(moved.get());
  if (int error = pending.write(trash.files.get(), name, formerOwner, owner.uid, owner.gid, entry.scannedEntries())) {
    return FileOperationOutcome::failure(error, path);
  }
  if (handOver(moved.get(), &pending, formerOwner, owner, pending.scanned(), handedOver)) pending.drop();
  return handedOver;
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
