#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "files/FileIdentity.h"

// Small questions about one path, answered with statx without triggering
// automounts.
namespace FileStatus {
// Whether there is an entry at `path` itself: a symbolic link counts,
// whether or not what it points to exists.
bool exists(const QString& path);
bool exists(const QByteArray& path);
// Whether `path` itself is a symbolic link.
bool isSymbolicLink(const QByteArray& path);
// Whether `path` leads to a folder, following symbolic links.
bool isFolder(const QByteArray& path);
// Why `path`, looked at as isFolder() looks, names no folder: 0 when it
// names one, ENOTDIR when it names something else, else the error of the
// lookup (ENOENT, EACCES, ...).
int notAFolderError(const QByteArray& path);
// The device holding what `path` leads to, following symbolic links; none
// when it cannot be examined.
std::optional<dev_t> deviceOf(const QByteArray& path);
// Whether `path` itself is a folder: a symbolic link to one is not.
bool isFolderItself(const QByteArray& path);
// The bytes allocated to `path` itself (a symbolic link's own blocks, not
// its target's), as du counts them; none when there is nothing there.
std::optional<int64_t> allocatedBytes(const QByteArray& path);
// A regular file as du counts it: its allocated bytes, once per identity
// however many links it has.
struct CountedFile {
  FileIdentity identity;
  int64_t bytes = 0;
  uint32_t links = 1;
};
// The regular file at `path` itself; none when there is none there.
std::optional<CountedFile> countedFile(const QByteArray& path);
// `path` with every symbolic link in it resolved; the path itself when it
// cannot be resolved (it does not exist, or a part cannot be read).
QString resolvingSymlinks(const QString& path);
}  // namespace FileStatus
