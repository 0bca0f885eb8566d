#include "platform/GuardedPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/FileDescriptor.h"

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int kMostLinksFollowed = 40;
constexpr int kGuardedFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Whether `path` is absolute and spelled without "//", "." or ".." and
// without a trailing slash: the form the kernel gives a folder's path in.
bool isPlainAbsolute(const QByteArray& path) {
  if (!path.startsWith('/')) return false;
  if (path == "/") return true;
  if (path.endsWith('/') || path.contains("//")) return false;
  for (const QByteArray& name : path.mid(1).split('/')) {
    if (name == "." || name == "..") return false;
  }
  return true;
}

// The folder opened in one call, following every link, kept only when the
// kernel's path of what it reached is the very path asked for: then no link
// was on the way, and the walk name by name would reach the same folder.
// Minus one otherwise.
int openedWithoutLinks(const QByteArray& path) {
  if (path.size() >= PATH_MAX || !isPlainAbsolute(path)) return -1;
  FileDescriptor fd(::open(path.constData(), kGuardedFolderFlags));
  if (!fd.valid()) return -1;
  char reached[PATH_MAX + 1];
  const std::string link = "/proc/self/fd/" + std::to_string(fd.get());
  const ssize_t length = ::readlink(link.c_str(), reached, PATH_MAX);
  if (length <= 0 || QByteArray(reached, length) != path) return -1;
  return fd.release();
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
  QByteArray trimmed = path;
  while (trimmed.size() > 1 && trimmed.endsWith('/')) trimmed.chop(1);
  const qsizetype slash = trimmed.lastIndexOf('/');
  const QByteArray name = trimmed.mid(slash + 1);
  if (slash < 0 || name.isEmpty() || name == "." || name == "..") return {std::nullopt, EINVAL};
  const int opened = openFolder(slash == 0 ? QByteArray("/") : trimmed.left(slash), linkOwner);
  if (opened < 0) return {std::nullopt, -opened};
  const FileDescriptor folder(opened);
  struct stat status {};
  if (::fstatat(folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) return {std::nullopt, errno};
  return {FileIdentity::of(status), 0};
}

Lookup identityOf(const QByteArray& path) { return identityOf(path, ::getuid()); }

}  // namespace GuardedPath
