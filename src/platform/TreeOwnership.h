#pragma once

#include <sys/types.h>

// Gives an entry and everything below it to another owner, as root does
// with what it moved into a user's Trash, so that the user can empty it.
// It walks relative to folder descriptors and never follows a link: each
// entry is examined without following it, a folder is opened with
// O_NOFOLLOW | O_DIRECTORY relative to its parent's descriptor and changed
// through that descriptor (after its entries, so that the new owner cannot
// change what is below it before the walk is done there), any other entry
// through an O_PATH | O_NOFOLLOW descriptor of the very object examined (a
// link's own owner changes, never its target's).
//
// Conservative: an entry other than a folder with more than one hard link
// stays as it is (it is also reachable elsewhere, possibly as a system
// file), and so does a device node (its owner could use the device); a mount
// point, or a folder on another file system, is neither changed nor
// entered. chown drops the set-user-ID and set-group-ID bits of what it
// changes, as it does for any caller.
//
// It starts from a descriptor of the object itself, opened (O_PATH |
// O_NOFOLLOW) before the object was moved to where its new owner can reach
// it: whatever the new owner puts at its name afterwards is never looked up.
namespace TreeOwnership {
// Gives the object open as `fd`, and what is below it, to uid:gid. An entry
// that cannot be changed is passed over. Answers 0, or the errno of the
// first entry that could not be changed or ended the walk.
int give(int fd, uid_t uid, gid_t gid);
}  // namespace TreeOwnership
