#pragma once

#include <sys/types.h>

// A folder of a trash, opened relative to its parent's descriptor without
// following a link (O_RDONLY | O_DIRECTORY | O_NOFOLLOW), made at mode 0700
// when missing and asked to. It must be `owner`'s, unless this call made it:
// then it must be the caller's own (a folder someone put at the name between
// the making and the opening is not taken for it), and `made` says so. On
// a drive that keeps no owners (FAT, exFAT) any owner it shows does.
// System calls only: forked children run it too.
namespace OwnedFolder {
// A descriptor, or minus errno: ELOOP for a link, ENOTDIR, EACCES for a
// folder of someone else's, or what making or opening answered.
int open(int parentFd, const char* name, uid_t owner, bool create, bool& made);
}  // namespace OwnedFolder
