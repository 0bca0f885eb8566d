#pragma once

#include <QByteArray>
#include <optional>

// Tells whether a folder still exists, from a note taken while it did: the
// file system's own handle of it (name_to_handle_at), which names that
// folder and no later one given its inode number. Root uses it to learn
// that a folder a killed run noted (a trash's files/ folder) was removed
// since, so that nothing waits for it any more.
namespace GoneFolderCheck {
// The note of the folder open as `fd`: printable text, none where its file
// system gives no handles.
std::optional<QByteArray> noteOf(int fd);
// Whether the folder `note` names is gone for good (removed, or its inode
// given to another object), looked up on the file system of `sameFsFd`;
// false when it still exists or this cannot be told (a bad note, no
// rights to look, a file system without handles).
bool isGone(int sameFsFd, const QByteArray& note);
}  // namespace GoneFolderCheck
