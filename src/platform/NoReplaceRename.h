#pragma once

// Renames an entry without replacing anything, relative to folder
// descriptors: renameat2(RENAME_NOREPLACE). A file system that does not
// take that flag (EINVAL) still moves a non-folder: a hard link at the new
// name, which fails on a taken name, then the old name unlinked. 0, or
// errno (EEXIST for a taken name).
namespace NoReplaceRename {
int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder);
}  // namespace NoReplaceRename
