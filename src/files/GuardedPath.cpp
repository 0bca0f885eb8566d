#include "files/GuardedPath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QList>
#include <climits>
#include <vector>

#include "files/FileDescriptor.h"
#include "runtime/PathBytes.h"

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int kMostLinksFollowed = 40;
constexpr int kGuardedFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The folder opened in one call that refuses every link on the way
// (openat2 with RESOLVE_NO_SYMLINKS): with no link to judge, it is the folder
// the walk name by name would reach. Minus one when there is a link, or the
// kernel has no openat2: then the walk decides.
int openedWithoutLinks(const QByteArray& path) {
  open_how how{};
  how.flags = kGuardedFolderFlags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how);
  return fd >= 0 ? static_cast<int>(fd) : -1;
}

// Puts the names of `path` on `pending` so that the first is taken first
// (the stack's top is its end); empty names and "." are left out.
void pushNames(std::vector<QByteArray>& pending, const QByteArray& path) {
  const QList<QByteArray> names = path.split('/');
  for (auto name = names.crbegin(); name != names.crend(); ++name) {
    if (!name->isEmpty() && *name != ".") pending.push_back(*name);
  }
}

// What the link open as `fd` says: its text, or minus errno.
int readLinkText(int fd, QByteArray& text) {
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(fd, "", target, sizeof target);
  if (length < 0) return -errno;
  if (length == 0) return -ENOENT;
  if (static_cast<size_t>(length) == sizeof target) return -ENAMETOOLONG;
  text = QByteArray(target, length);
  return 0;
}

int walk(const QByteArray& path, uid_t linkOwner) {
  std::vector<QByteArray> pending;
  pushNames(pending, path);
  FileDescriptor current(::open("/", kGuardedFolderFlags));
  if (!current.valid()) return -errno;
  int linksFollowed = 0;
  while (!pending.empty()) {
    const QByteArray name = pending.back();
    pending.pop_back();
    FileDescriptor next(::openat(current.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) return -errno;
    struct stat status {};
    if (::fstat(next.get(), &status) != 0) return -errno;
    if (S_ISDIR(status.st_mode)) {
      current = std::move(next);
      continue;
    }
    if (!S_ISLNK(status.st_mode)) return -ENOTDIR;
    if (status.st_uid != 0 && status.st_uid != linkOwner) return -GuardedPath::kForeignLink;
    if (++linksFollowed > kMostLinksFollowed) return -ELOOP;
    QByteArray target;
    if (int error = readLinkText(next.get(), target)) return error;
    if (target.startsWith('/')) {
      current = FileDescriptor(::open("/", kGuardedFolderFlags));
      if (!current.valid()) return -errno;
    }
    pushNames(pending, target);
  }
  return current.release();
}

}  // namespace

namespace GuardedPath {

int openFolder(const QByteArray& path, uid_t linkOwner) {
  if (!path.startsWith('/') || path.contains('\0')) return -EINVAL;
  const int plain = openedWithoutLinks(path);
  return plain >= 0 ? plain : walk(path, linkOwner);
}

Lookup identityOf(const QByteArray& path, uid_t linkOwner) {
  const QByteArray folderPath = PathBytes::parentPath(path);
  const QByteArray name = PathBytes::lastComponent(path);
  if (folderPath.isEmpty() || name == "/" || name == "." || name == "..") return {std::nullopt, EINVAL};
  const int opened = openFolder(folderPath, linkOwner);
  if (opened < 0) return {std::nullopt, -opened};
  const FileDescriptor folder(opened);
  constexpr unsigned kAsked = STATX_TYPE | STATX_INO | STATX_BLOCKS | FileMoment::kStatxMask;
  struct statx status {};
  if (::statx(folder.get(), name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kAsked, &status) != 0)
    return {std::nullopt, errno};
  Lookup found(FileIdentity::of(status));
  found.stamps = FileMoment::stampsOn(folder.get());
  found.made = FileMoment::madeAt(status, found.stamps);
  found.born = FileMoment::bornAt(status);
  found.type = status.stx_mode & S_IFMT;
  found.allocatedBytes = static_cast<int64_t>(status.stx_blocks) * 512;
  struct statx reached {};
  if (::statx(folder.get(), "", AT_EMPTY_PATH, kAsked, &reached) == 0) {
    found.folder = FileIdentity::of(reached);
    found.folderBorn = FileMoment::bornAt(reached);
  }
  return found;
}

Lookup identityOf(const QByteArray& path) { return identityOf(path, ::getuid()); }

}  // namespace GuardedPath
