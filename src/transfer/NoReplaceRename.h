#pragma once

#include <QByteArray>

// Renames an entry without replacing anything, relative to folder
// descriptors: renameat2(RENAME_NOREPLACE). A file system that does not
// take that flag (EINVAL) still moves a non-folder: a hard link at the new
// name, which fails on a taken name, then the old name unlinked; where it
// has no hard links either (FAT, exFAT through FUSE), a claim made new at
// the new name, recorded before it stands (see NameClaim), and the rename
// then replaces only that claim. A folder there is renamed once the new
// name is found free: what could be replaced in between is at most an
// empty folder made at that very moment. A folder on a file system whose driver loses a
// renamed folder's entries (fusefat) is not renamed (EOPNOTSUPP). Where a
// rename may set the entry's times (FUSE: fusefat sets the rename's), they
// are given back once it has its new name. 0, or errno (EEXIST for a taken
// name). A claim carries `claimMark`, the mark of the record that names the
// new name (a copy's, a source's), so that the sweep knows it for that
// run's own; a new mark of this process's when empty.
namespace NoReplaceRename {
int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder,
           const QByteArray& claimMark = {});
// The same for a new name that the caller already holds by other means
// (the info file a trash entry takes under that name first, as every
// program that follows the trash's rules does): where a claim would be
// made, a non-folder is renamed once the name is found free, as a folder
// is, so that nothing is ever made under that name but the entry itself.
int renameToHeldName(int fromFd, const char* fromName, int toFd, const char* toName, bool folder);
}  // namespace NoReplaceRename
