#include "transfer/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/EntryTimes.h"
#include "mounts/FileSystemQuirks.h"
#include "transfer/NameClaim.h"
#include "transfer/RecordFile.h"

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
  if (folder) return FileSystemQuirks::keepsRenamedFolders(fromFd) ? renameIfFree(fromFd, fromName, toFd, toName) : EOPNOTSUPP;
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

// The same, then, where the rename may have set the entry's times
// (fusefat stamps a renamed file with the rename's), gives it again the
// times it had, as `mv` leaves them on other disks. The entry has its new
// name whatever its times say: a refusal to set them changes nothing of
// what the rename did. (fusefat writes a stray entry for a file renamed
// and then changed while another program holds it open, as it does when
// that program writes to it.)
int renameKeepingTimes(int fromFd, const char* fromName, int toFd, const char* toName, bool folder, bool claim) {
  const std::optional<EntryTimes> times = EntryTimes::beforeRename(fromFd, fromName);
  if (int error = renameWithoutReplacing(fromFd, fromName, toFd, toName, folder, claim)) return error;
  if (times) times->giveTo(toFd, toName);
  return 0;
}

}  // namespace

namespace NoReplaceRename {

int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  return renameKeepingTimes(fromFd, fromName, toFd, toName, folder, true);
}

int renameToHeldName(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  return renameKeepingTimes(fromFd, fromName, toFd, toName, folder, false);
}

}  // namespace NoReplaceRename
