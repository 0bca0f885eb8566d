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

#include "platform/NameClaim.h"
#include "platform/RecordFile.h"

namespace {

// The rename of a file over a claim of ours on the new name.
int renameOverClaim(int fromFd, const char* fromName, int toFd, const char* toName) {
  NameClaim claim(toFd, toName);
  if (int error = claim.make()) return error;
  if (::renameat(fromFd, fromName, toFd, toName) != 0) {
    const int error = errno;
    claim.withdraw();
    return error;
  }
  claim.taken();
  return 0;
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

int renameIfFree(int fromFd, const char* fromName, int toFd, const char* toName) {
  struct stat taken {};
  if (::fstatat(toFd, toName, &taken, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(fromFd, fromName, toFd, toName) == 0 ? 0 : errno;
}

// Renames without replacing anything, a placeholder claiming the new name
// of a non-folder where nothing else can when `claim` is set, else the
// name found free first.
int renameWithoutReplacing(int fromFd, const char* fromName, int toFd, const char* toName, bool folder, bool claim) {
  if (::renameat2(fromFd, fromName, toFd, toName, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  if (folder) return keepsRenamedFolders(fromFd) ? renameIfFree(fromFd, fromName, toFd, toName) : EOPNOTSUPP;
  if (::linkat(fromFd, fromName, toFd, toName, 0) != 0) {
    const int error = errno;
    if (!RecordFile::refusesLinks(error)) return error;
    return claim ? renameOverClaim(fromFd, fromName, toFd, toName) : renameIfFree(fromFd, fromName, toFd, toName);
  }
  if (::unlinkat(fromFd, fromName, 0) == 0) return 0;
  const int error = errno;
  ::unlinkat(toFd, toName, 0);
  return error;
}

}  // namespace

namespace NoReplaceRename {

int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  return renameWithoutReplacing(fromFd, fromName, toFd, toName, folder, true);
}

int renameToHeldName(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  return renameWithoutReplacing(fromFd, fromName, toFd, toName, folder, false);
}

}  // namespace NoReplaceRename
