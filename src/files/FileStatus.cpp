/*
 * Answers each question with a fresh lookup and keeps nothing, so an answer may be out of date
 * once it is used. Whether AT_SYMLINK_NOFOLLOW is passed decides if a final link is examined
 * itself or followed. Most failures collapse into false or none; notAFolderError() is the one that
 * hands the errno on.
 */
#include "files/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <QFile>

namespace FileStatus {

bool exists(const QString& path) { return exists(QFile::encodeName(path)); }

bool exists(const QByteArray& path) {
  struct statx info {};
  // The mask is 0 because only success counts. Any failure gives false, so an entry below a folder
  // that may not be searched looks absent too.
  return ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, 0, &info) == 0;
}

bool isSymbolicLink(const QByteArray& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0) return false;
  return S_ISLNK(info.stx_mode);
}

bool isFolder(const QByteArray& path) {
  struct statx info {};
  // The link is followed here, so a dangling one fails the lookup and is no folder.
  if (::statx(AT_FDCWD, path.constData(), AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0) return false;
  return S_ISDIR(info.stx_mode);
}

int notAFolderError(const QByteArray& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.constData(), AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0) return errno;
  return S_ISDIR(info.stx_mode) ? 0 : ENOTDIR;
}

std::optional<dev_t> deviceOf(const QByteArray& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.constData(), AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0) return std::nullopt;
  return makedev(info.stx_dev_major, info.stx_dev_minor);
}

bool isFolderItself(const QByteArray& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0) return false;
  return S_ISDIR(info.stx_mode);
}

std::optional<int64_t> allocatedBytes(const QByteArray& path) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BLOCKS, &info) != 0)
    return std::nullopt;
  // stx_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks are
  // 4096 bytes.
  return static_cast<int64_t>(info.stx_blocks) * 512;
}

std::optional<CountedFile> countedFile(const QByteArray& path) {
  struct statx info {};
  constexpr unsigned kWanted = STATX_TYPE | STATX_INO | STATX_NLINK | STATX_BLOCKS;
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kWanted, &info) != 0)
    return std::nullopt;
  if (!S_ISREG(info.stx_mode)) return std::nullopt;
  return CountedFile{FileIdentity::of(info), static_cast<int64_t>(info.stx_blocks) * 512, info.stx_nlink};
}

QString resolvingSymlinks(const QString& path) {
  // realpath may write up to PATH_MAX bytes, the final null included, so the buffer must not be
  // smaller.
  char resolved[PATH_MAX];
  if (!::realpath(QFile::encodeName(path).constData(), resolved)) return path;
  return QFile::decodeName(resolved);
}

}  // namespace FileStatus
