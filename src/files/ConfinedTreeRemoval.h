#pragma once

#include <QByteArray>
#include <QList>

// Removes one entry named by a base folder and a chain of single names below
// it, without ever leaving that chain: each folder below the base is opened
// without following a symbolic link, and the last entry is removed where it
// is, with everything inside it (a link itself, never what it points to).
namespace ConfinedTreeRemoval {
// Whether `name` is one non-empty path component: no "/", no NUL, not "."
// or "..".
bool isSingleComponent(const QByteArray& name);
// Removes <base>/<names[0]>/.../<names[n-1]>. `base` must be an absolute
// path (links on the way to it are followed: it is the user's own folder).
// Answers 0, ENOENT when the entry or a folder on the way is missing,
// EINVAL for a relative base or a name that is not a single component
// (nothing is touched then), ELOOP or ENOTDIR when a folder on the way is
// a link or no folder, or the errno of the removal.
int remove(const QByteArray& base, const QList<QByteArray>& names);
}  // namespace ConfinedTreeRemoval
