/*
 * Walks from / to the helper programs' folder one name at a time and stops at the first item that
 * someone other than root or the given user could change. refusal opens each folder from the one
 * above it and checks the opened folder itself, then looks up the programs in the last one.
 * ownershipRefusal judges folders and programs alike: foreignWriteBits picks the write bits that
 * count, and changeableRefusal puts them into words. An empty optional means that the item passed.
 */
#include "rootstart/ProgramOwnership.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "desktop/UserDatabase.h"
#include "files/FileDescriptor.h"

namespace {

// What an item on the way is to the helper programs, for the words that
// name it.
enum class HelperRole {
  folderAbove,
  helpersFolder,
  program
};

// Who besides root may own or change an item: the user, and the user's private group when there is
// one.
struct OwnershipRule {
  uid_t user;
  std::optional<gid_t> privateGroup;
};

QString quoted(const QByteArray& path) { return QStringLiteral("\u201C%1\u201D").arg(QFile::decodeName(path)); }

QString systemError(const QByteArray& path, int error) {
  return QStringLiteral("%1 cannot be examined (%2).").arg(quoted(path), QString::fromLocal8Bit(std::strerror(error)));
}

// The write bits (g+w, o+w) that let someone other than root or the user
// change the item. A sticky folder of root's lets others add entries but
// not rename or remove anyone else's, and each entry below is checked on
// its own; the user's private group is the user.
mode_t foreignWriteBits(const struct stat& status, const OwnershipRule& rule) {
  mode_t bits = status.st_mode & (S_IWGRP | S_IWOTH);
  // Mode 1777 on a folder of root's gives 0 here; the same mode on a folder of the user's still
  // counts both bits.
  if (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) && status.st_uid == 0) return 0;
  // 0775 in the private group gives 020 and then 0; 0777 leaves 002, as others can still write.
  if (rule.privateGroup && status.st_gid == *rule.privateGroup) bits &= ~mode_t(S_IWGRP);
  return bits;
}

// Expects at least one bit set: whatever is not both bits or o+w alone is worded as g+w. The bits
// come filtered, so 0777 in the private group names only o+w and advises o-w.
QString changeableRefusal(const QByteArray& path, const struct stat& status, mode_t bits, HelperRole role,
                          const QByteArray& helpersFolder) {
  QString what;
  switch (role) {
    case HelperRole::helpersFolder:
      what = QStringLiteral("%1 holds Trevant's helper programs").arg(quoted(path));
      break;
    case HelperRole::folderAbove:
      what = QStringLiteral("%1 leads to Trevant's helper programs in %2").arg(quoted(path), quoted(helpersFolder));
      break;
    case HelperRole::program:
      what = QStringLiteral("%1 is one of Trevant's helper programs").arg(quoted(path));
      break;
  }
  QString who;
  QString chmod;
  if (bits == (S_IWGRP | S_IWOTH)) {
    who = QStringLiteral("its write permission for its group %1 and for others (g+w, o+w) lets every user change it")
              .arg(quoted(QFile::encodeName(UserDatabase::groupName(status.st_gid))));
    chmod = QStringLiteral("g-w,o-w");
  } else if (bits == S_IWOTH) {
    who = QStringLiteral("its write permission for others (o+w) lets every user change it");
    chmod = QStringLiteral("o-w");
  } else {
    who = QStringLiteral("its write permission for its group (g+w) lets the members of %1 change it")
              .arg(quoted(QFile::encodeName(UserDatabase::groupName(status.st_gid))));
    chmod = QStringLiteral("g-w");
  }
  // One arg call fills all four places, so a "%2" in a path is not taken for a place of its own.
  return QStringLiteral("%1, and %2. As its owner, run: chmod %3 '%4'")
      .arg(what, who, chmod, QFile::decodeName(path));
}

// Why an item that is there fails the rule, or none.
std::optional<QString> ownershipRefusal(const QByteArray& path, const struct stat& status, const OwnershipRule& rule,
                                        HelperRole role, const QByteArray& helpersFolder) {
  // Tested before the write bits: a link's own mode reads 0777 on Linux, so the bits would be
  // blamed, with a chmod that acts on the link's target.
  if (S_ISLNK(status.st_mode)) return QStringLiteral("%1 is a symbolic link.").arg(quoted(path));
  if (status.st_uid != 0 && status.st_uid != rule.user)
    return QStringLiteral("%1 belongs to another user (uid %2).").arg(quoted(path)).arg(status.st_uid);
  if (const mode_t bits = foreignWriteBits(status, rule); bits != 0)
    return changeableRefusal(path, status, bits, role, helpersFolder);
  return std::nullopt;
}

std::optional<QString> checkedFolder(int fd, const QByteArray& path, const OwnershipRule& rule, HelperRole role,
                                     const QByteArray& helpersFolder) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return systemError(path, errno);
  return ownershipRefusal(path, status, rule, role, helpersFolder);
}

// Opens `name` under `parent` as a folder, never through a link.
int openFolderBelow(int parent, const QByteArray& name) {
  // O_PATH asks no read permission of the folder itself, and the descriptor still serves fstat and
  // further openat calls.
  return ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why `name` could not be opened as a folder under `parent`.
QString folderOpenRefusal(int parent, const QByteArray& name, const QByteArray& path, int error) {
  // With O_DIRECTORY and O_NOFOLLOW a link and a plain file fail the open alike, so the name is
  // looked at again to tell them apart. The open's error comes as an argument because this call
  // may change errno.
  struct stat status {};
  if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(status.st_mode)) return QStringLiteral("%1 is a symbolic link.").arg(quoted(path));
    if (!S_ISDIR(status.st_mode)) return QStringLiteral("%1 is not a folder.").arg(quoted(path));
  }
  return systemError(path, error);
}

std::optional<QString> checkedProgram(int folder, const QByteArray& folderPath, const QByteArray& name,
                                      const OwnershipRule& rule) {
  const QByteArray path = folderPath + '/' + name;
  struct stat status {};
  // Looked up under the open folder; the joined path serves only the messages.
  if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? std::nullopt : std::optional<QString>(systemError(path, errno));
  if (std::optional<QString> refused = ownershipRefusal(path, status, rule, HelperRole::program, folderPath))
    return refused;
  if (!S_ISREG(status.st_mode)) return QStringLiteral("%1 is not a regular file.").arg(quoted(path));
  return std::nullopt;
}

// "/" for the root itself, else the path without a trailing "/".
QByteArray cleanFolderPath(const QByteArray& folder) {
  // "/opt//x/" becomes "/opt/x", the form refusal builds as it walks, so that the two compare
  // equal.
  QByteArray clean;
  for (const QByteArray& name : folder.split('/')) {
    if (!name.isEmpty()) clean += '/' + name;
  }
  return clean.isEmpty() ? QByteArray("/") : clean;
}

}  // namespace

namespace ProgramOwnership {

std::optional<QString> refusal(const QByteArray& folder, const QList<QByteArray>& names, uid_t user) {
  if (!folder.startsWith('/')) return QStringLiteral("%1 is not an absolute path.").arg(quoted(folder));
  const OwnershipRule rule{user, UserDatabase::privateGroupOf(user)};
  const QByteArray helpersFolder = cleanFolderPath(folder);
  const auto roleOf = [&helpersFolder](const QByteArray& path) {
    return path == helpersFolder ? HelperRole::helpersFolder : HelperRole::folderAbove;
  };
  FileDescriptor current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!current.valid()) return systemError("/", errno);
  // The loop below covers only the names under the root, so the root has its check here.
  if (std::optional<QString> refused = checkedFolder(current.get(), "/", rule, roleOf("/"), helpersFolder))
    return refused;
  QByteArray reached;
  for (const QByteArray& name : folder.split('/')) {
    if (name.isEmpty()) continue;
    reached += '/' + name;
    // Opened from the folder just checked, so a rename higher up cannot lead the walk elsewhere.
    FileDescriptor next(openFolderBelow(current.get(), name));
    if (!next.valid()) return folderOpenRefusal(current.get(), name, reached, errno);
    if (std::optional<QString> refused = checkedFolder(next.get(), reached, rule, roleOf(reached), helpersFolder))
      return refused;
    current = std::move(next);
  }
  // current is the programs' folder by now. For "/" reached is still empty, which gives "/name"
  // and not "//name".
  for (const QByteArray& name : names) {
    if (std::optional<QString> refused = checkedProgram(current.get(), reached, name, rule)) return refused;
  }
  return std::nullopt;
}

}  // namespace ProgramOwnership
