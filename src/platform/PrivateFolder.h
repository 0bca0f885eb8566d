#pragma once

#include <QByteArray>

// Folders only their owner may enter, for scripts and what they write.
namespace PrivateFolder {
// Makes the one folder `path` with mode 0700 (the umask may only take bits
// away): no missing parents are made, and an item already there, a symbolic
// link included, is never taken over. Answers 0, or the errno of the
// failure (EEXIST when something is already there).
int make(const QByteArray& path);
}  // namespace PrivateFolder
