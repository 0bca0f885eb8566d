/*
 * Walks from / to a folder one component at a time and stops at the first item whose type, owner
 * or mode breaks the rule. refusal() opens each name relative to the folder it has just checked
 * and looks up the programs relative to the last one, so renaming a folder meanwhile does not lead
 * the walk elsewhere. Each refusal is a sentence naming the path reached so far; an empty optional
 * means that all passed.
 */
#include "platform/ProgramOwnership.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// A descriptor closed when it goes.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd) : fd_(fd) {}
  ~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  // The swap leaves the old descriptor to `other`, whose destructor closes it.
  OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

QString quoted(const QByteArray& path) { return QStringLiteral("\u201C%1\u201D").arg(QFile::decodeName(path)); }

QString systemError(const QByteArray& path, int error) {
  return QStringLiteral("%1 cannot be examined (%2).").arg(quoted(path), QString::fromLocal8Bit(std::strerror(error)));
}

// Why an item that is there fails the rule, or none.
std::optional<QString> ownershipRefusal(const QByteArray& path, const struct stat& status, uid_t user) {
  // Tested before the mode: Linux shows links as 0777, which would be refused below for a
  // misleading reason.
  if (S_ISLNK(status.st_mode)) return QStringLiteral("%1 is a symbolic link.").arg(quoted(path));
  if (status.st_uid != 0 && status.st_uid != user)
    return QStringLiteral("%1 belongs to another user (uid %2).").arg(quoted(path)).arg(status.st_uid);
  // 0775 fails on the group's write bit; 0755 passes.
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return QStringLiteral("%1 can be changed by other users.").arg(quoted(path));
  return std::nullopt;
}

std::optional<QString> checkedFolder(int fd, const QByteArray& path, uid_t user) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return systemError(path, errno);
  if (std::optional<QString> refused = ownershipRefusal(path, status, user)) return refused;
  return std::nullopt;
}

// Opens `name` under `parent` as a folder, never through a link.
int openFolderBelow(int parent, const QByteArray& name) {
  // O_PATH needs no read permission on the folder itself. A link fails with ENOTDIR, just as a
  // plain file does.
  return ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why `name` could not be opened as a folder under `parent`.
QString folderOpenRefusal(int parent, const QByteArray& name, const QByteArray& path, int error) {
  // The second look only finds words for the failure. `error` was saved by the caller because
  // fstatat may overwrite errno.
  struct stat status {};
  if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(status.st_mode)) return QStringLiteral("%1 is a symbolic link.").arg(quoted(path));
    if (!S_ISDIR(status.st_mode)) return QStringLiteral("%1 is not a folder.").arg(quoted(path));
  }
  return systemError(path, error);
}

std::optional<QString> checkedProgram(int folder, const QByteArray& folderPath, const QByteArray& name, uid_t user) {
  const QByteArray path = folderPath + '/' + name;
  struct stat status {};
  if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? std::nullopt : std::optional<QString>(systemError(path, errno));
  if (std::optional<QString> refused = ownershipRefusal(path, status, user)) return refused;
  if (!S_ISREG(status.st_mode)) return QStringLiteral("%1 is not a regular file.").arg(quoted(path));
  return std::nullopt;
}

}  // namespace

namespace ProgramOwnership {

std::optional<QString> refusal(const QByteArray& folder, const QList<QByteArray>& names, uid_t user) {
  if (!folder.startsWith('/')) return QStringLiteral("%1 is not an absolute path.").arg(quoted(folder));
  OwnedDescriptor current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (current.get() < 0) return systemError("/", errno);
  if (std::optional<QString> refused = checkedFolder(current.get(), "/", user)) return refused;
  // Stays empty for the folder "/", so that a program there is named "/name" and not "//name".
  QByteArray reached;
  for (const QByteArray& name : folder.split('/')) {
    // "/usr//bin/" splits into empty parts too; skipping them leaves "/usr", then "/usr/bin".
    if (name.isEmpty()) continue;
    reached += '/' + name;
    OwnedDescriptor next(openFolderBelow(current.get(), name));
    if (next.get() < 0) return folderOpenRefusal(current.get(), name, reached, errno);
    if (std::optional<QString> refused = checkedFolder(next.get(), reached, user)) return refused;
    // The parent is let go only here, since folderOpenRefusal still needs it when the open fails.
    current = std::move(next);
  }
  for (const QByteArray& name : names) {
    if (std::optional<QString> refused = checkedProgram(current.get(), reached, name, user)) return refused;
  }
  return std::nullopt;
}

}  // namespace ProgramOwnership
