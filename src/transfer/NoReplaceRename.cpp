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

// The rename of a file over a claim of ours, for `mark`, on the new name;
// `times`, where the rename dates the file (see renameKeepingTimes), are
// given back before the claim's record, which keeps them too, goes.
int renameOverClaim(int fromFd, const char* fromName, int toFd, const char* toName, const QByteArray& mark,
                    const std::optional<EntryTimes>& times) {
  NameClaim claim(toFd, toName, mark);
  if (int error = claim.make(times)) return error;
  if (::renameat(fromFd, fromName, toFd, toName) != 0) {
    const int error = errno;
    claim.withdraw();
    return error;
  }
  if (times) times->giveTo(toFd, toName);
  claim.taken();
  return 0;
}

int renameIfFree(int fromFd, const char* fromName, int toFd, const char* toName) {
  struct stat taken {};
  if (::fstatat(toFd, toName, &taken, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(fromFd, fromName, toFd, toName) == 0 ? 0 : errno;
}

// How a rename holds its new name where only a placeholder can: claimed
// for a mark, or found free first.
struct NameHold {
  bool claim;
  QByteArray mark;
};

// Renames without replacing anything, a placeholder claiming the new name
// of a non-folder where nothing else can when `hold` says so, else the
// name found free first. `times` as for renameOverClaim, which sets
// `timesGiven` once it gave them.
int renameWithoutReplacing(int fromFd, const char* fromName, int toFd, const char* toName, bool folder,
                           const NameHold& hold, const std::optional<EntryTimes>& times, bool& timesGiven) {
  if (::renameat2(fromFd, fromName, toFd, toName, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  if (folder) return FileSystemQuirks::keepsRenamedFolders(fromFd) ? renameIfFree(fromFd, fromName, toFd, toName) : EOPNOTSUPP;
  if (::linkat(fromFd, fromName, toFd, toName, 0) != 0) {
    const int error = errno;
    if (!RecordFile::refusesLinks(error)) return error;
    if (!hold.claim) return renameIfFree(fromFd, fromName, toFd, toName);
    timesGiven = true;
    return renameOverClaim(fromFd, fromName, toFd, toName, hold.mark, times);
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
int renameKeepingTimes(int fromFd, const char* fromName, int toFd, const char* toName, bool folder,
                       const NameHold& hold) {
  const std::optional<EntryTimes> times = EntryTimes::beforeRename(fromFd, fromName);
  bool timesGiven = false;
  if (int error = renameWithoutReplacing(fromFd, fromName, toFd, toName, folder, hold, times, timesGiven)) return error;
  if (times && !timesGiven) times->giveTo(toFd, toName);
  return 0;
}

}  // namespace

namespace NoReplaceRename {

int rename(int fromFd, const char* fromName, int toFd, const char* toName, bool folder, const QByteArray& claimMark) {
  return renameKeepingTimes(fromFd, fromName, toFd, toName, folder, NameHold{true, claimMark});
}

int renameToHeldName(int fromFd, const char* fromName, int toFd, const char* toName, bool folder) {
  return renameKeepingTimes(fromFd, fromName, toFd, toName, folder, NameHold{false, {}});
}

}  // namespace NoReplaceRename
