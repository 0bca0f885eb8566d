#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <optional>
#include <vector>

#include "files/AccessList.h"

// The one rule of who may take an entry out of a folder, whether by
// removing it, renaming it away or handing it over: write and search right
// on the folder, and none of the immutable and append-only flags that even
// root cannot pass over, on the folder or on the entry; in a sticky folder,
// only the entry's owner, the folder's owner or root.
//
// For this process's own user the kernel judges the folder's access (its
// access lists, a read-only file system and root's powers included). For
// another user, as root acting for her, her rights are read as the kernel
// reads them for her own process: the folder's access list, while its
// group class grants anything, else its permission bits (for her as owner,
// for her groups or as anyone else), and nobody writes on a read-only
// mount; a folder of hers always lets her remove entries, since she may
// change its mode. A judge for another user keeps its last answer: each
// thread has its own.
class RemovalRights {
 public:
  // This process's effective user and groups, judged by the kernel.
  static RemovalRights ofThisProcess();
  // The user `uid` with primary group `gid` and the other groups `groups`
  // (the user database's), judged from the access lists and permission
  // bits.
  RemovalRights(uid_t uid, gid_t gid, std::vector<gid_t> groups);

  // 0, or the errno removing an entry of `folder` (`folderFd` open on it,
  // O_PATH will do) meets: EPERM for an immutable or append-only folder,
  // else what access(2) answers for writing and searching it: EACCES where
  // her rights deny it, EROFS on a read-only mount.
  int inFolder(int folderFd, const struct statx& folder) const;
  // 0, or EPERM: removing `entry` from `folder`, where entries may be
  // removed, is refused for an immutable or append-only entry, and in a
  // sticky folder for an entry neither hers nor in a folder of hers.
  int ofEntry(const struct statx& entry, const struct statx& folder) const;
  // Whether she may list the folder `name` of `parentFd` ("." for the
  // folder `parentFd` is open on), examined as `folder`, and remove its
  // entries: false when that name no longer holds that folder.
  bool mayEmpty(int parentFd, const char* name, const struct statx& folder) const;
  // 0, or the errno access(2) answers for this process writing and
  // searching the folder `folderFd`: whether the kernel lets it add and
  // remove entries there, the flags aside.
  static int thisProcessAccessIn(int folderFd);

  // Whether this process has the rights to take the entry `path` out of its
  // folder `parent` (the folder's links followed, the entry's not), the
  // flags aside: the caller tells a locked entry as a reason of its own.
  // An immutable folder still answers no, as the kernel tells.
  static bool mayRemoveAt(const QByteArray& parent, const QByteArray& path);
  // Whether this process may write what `path` leads to; none when the
  // question has no answer (the entry is gone, a part of the path cannot be
  // searched).
  static std::optional<bool> isWritable(const QByteArray& path);

 private:
  RemovalRights(uid_t uid, std::vector<gid_t> groups, bool kernelJudges);
  // inFolder and ofEntry without the flags.
  int accessIn(int folderFd, const struct statx& folder) const;
  bool stickyLets(const struct statx& entry, const struct statx& folder) const;
  // The access list the kernel reads for her on `folder` (`folderFd` open
  // on it): none for its owner or root, nor while its group class (the
  // list's mask) grants nothing.
  std::optional<AccessList> listFor(int folderFd, const struct statx& folder) const;
  // Whether `list`, or without one the permission bits, grant her all of
  // `wanted` (of r, w, x as S_IROTH, S_IWOTH, S_IXOTH) on `status`.
  bool grants(const struct statx& status, const std::optional<AccessList>& list, mode_t wanted) const;
  bool inGroup(gid_t gid) const;

  uid_t uid_;
  std::vector<gid_t> groups_;
  bool kernelJudges_;
  // Her last answer, for the folder open as `folderFd` as it was examined:
  // a walk asks it of each entry of a folder in turn, and the folder's
  // list and mount are read once.
  struct Answer {
    int folderFd;
    struct statx folder;
    int error;
  };
  mutable std::optional<Answer> lastAnswer_;
};
