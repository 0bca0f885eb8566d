#pragma once

#include <QByteArray>
#include <optional>

// Whether the effective user may change a folder or take an entry out of
// one, as the kernel decides it (read-only file systems and immutable
// folders answer no).
namespace DeletePermission {
// Whether the entry `path` may be unlinked or renamed out of its folder
// `parent`: write and search right on the folder, and in a sticky folder
// ownership of the folder or of the entry (root may always).
bool mayRemove(const QByteArray& parent, const QByteArray& path);
// Whether what `path` leads to may be written; none when the question has
// no answer (the entry is gone, a part of the path cannot be searched).
std::optional<bool> isWritable(const QByteArray& path);
}  // namespace DeletePermission
