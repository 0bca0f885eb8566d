#pragma once

#include <QByteArray>

// Folders only their owner may enter, for scripts and what they write.
namespace PrivateFolder {
// Makes the one folder `path` with mode 0700 (the umask may only take bits
// away): no missing parents are made, and an item already there, a symbolic
// link included, is never taken over. Answers 0, or the errno of the
// failure (EEXIST when something is already there).
int make(const QByteArray& path);
// Makes `path` and every missing folder above it, each new one with mode
// 0700; folders already there are kept as they are. Answers 0 when `path`
// is a folder afterwards (a symbolic link to one counts), or the errno of
// the first failure.
int makePath(const QByteArray& path);
// Whether `path` is a real folder (not a symbolic link to one) that belongs
// to this user, so what is written inside stays where it is meant to.
bool isOwnRealFolder(const QByteArray& path);
}  // namespace PrivateFolder
