#include "platform/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/magic.h>
#include <sys/statfs.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/RecordFile.h"

namespace {

// The rename of a file over an empty file of ours that claims the new name.
int renameOverClaim(int fromFd, const char* fromName, int toFd, const char* toName) {
  const int claim = ::openat(toFd, toName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (claim < 0) return errno;
  ::close(claim);
  if (::renameat(fromFd, fromName, toFd, toName) == 0) return 0;
  const int error = errno;
  ::unlinkat(toFd, toName, 0);
  return error;
}

// The file-system type of the mount holding the folder `folderFd`, as
// /proc/self/mountinfo names it ("fuse.fusefat"); empty when unknown.
std::string mountTypeOf(int folderFd) {
  struct statx status {};
  if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_MNT_ID, &status) != 0 || !(status.stx_mask & STATX_MNT_ID)) return {};
  std::ifstream table("/proc/self/mountinfo");
  const std::string id = std::to_string(status.stx_mnt_id) + ' ';
  for (std::string line; std::getline(table, line);) {
    if (!line.starts_with(id)) continue;
    // "<id> <parent> <dev> <root> <point> <options> [<tags>...] - <type> ..."
    const size_t separator = line.find(" - ");
    if (separator == std::string::npos) return {};
    const size_t start = separator + 3;
    return line.substr(start, line.find(' ', start) - start);
  }
  return {};
}

// Whether renaming a folder on the file system of `folderFd` keeps what it
// holds: fusefat's rename writes the new entry without the folder's first
// cluster, so a renamed folder is found empty and its entries are lost
// (mv loses them there too).
bool keepsRenamedFolders(int folderFd) {
  struct statfs volume {};
  if (::fstatfs(folderFd, &volume) != 0 || volume.f_type != FUSE_SUPER_MAGIC) return true;
  return mountTypeOf(folderFd) != "fuse.fusefat";
}

int renameFolderToFreeName(int fromFd, const char* fromName, int toFd, const char* toName) {
  if (!keepsRenamedFolders(fromFd)) return EOPNOTSUPP;
  struct stat taken {};
  if (::fstatat(toFd, toName, &taken, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(fromFd, fromName, toFd, toName) == 0 ? 0 : errno;
}

}  // namespace

namespace NoReplaceRename {

int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  if (::renameat2(fromFd, fromName, toFd, toName, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  if (folder) return renameFolderToFreeName(fromFd, fromName, toFd, toName);
  if (::linkat(fromFd, fromName, toFd, toName, 0) != 0) {
    const int error = errno;
    return RecordFile::refusesLinks(error) ? renameOverClaim(fromFd, fromName, toFd, toName) : error;
  }
  if (::unlinkat(fromFd, fromName, 0) == 0) return 0;
  const int error = errno;
  ::unlinkat(toFd, toName, 0);
  return error;
}

}  // namespace NoReplaceRename
