#pragma once

// What can become of a chosen object after its scan on a file system that
// hands a freed inode number out again at once (ext4): deleted and made again
// at its path (a file, a folder, a link), changed in place, or left alone,
// by another user in her own folder or by another process of the user in
// the user's. Only the object left alone or changed in place is the one the
// scan read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "Unprivileged.h"
#include "files/FileMoment.h"
#include "files/GuardedPath.h"

namespace ReusedInode {

enum class Kind {
  file,
  folder,
  link
};
enum class Change {
  remade,
  changedInPlace,
  untouched
};

struct Case {
  Kind kind;
  Change change;
  const char* name;
  // Whether the object at the path afterwards is still the one scanned.
  bool staysScanned() const { return change != Change::remade; }
};

// Every kind with every change; links only where a chosen object can be one.
inline std::vector<Case> cases(bool withLinks) {
  std::vector<Case> all = {
      {Kind::file, Change::remade, "a file deleted and made again"},
      {Kind::file, Change::changedInPlace, "a file written to"},
      {Kind::file, Change::untouched, "a file left alone"},
      {Kind::folder, Change::remade, "a folder deleted and made again"},
      {Kind::folder, Change::changedInPlace, "a folder given an entry"},
      {Kind::folder, Change::untouched, "a folder left alone"},
  };
  if (withLinks) {
    all.push_back({Kind::link, Change::remade, "a link deleted and made again"});
    all.push_back({Kind::link, Change::changedInPlace, "a link given to its owner again"});
    all.push_back({Kind::link, Change::untouched, "a link left alone"});
  }
  return all;
}

// Who changes the object: a user other than the one who chose it, or
// another process of that user; each owns the folder the object is in.
struct Actor {
  const char* name;
  uid_t uid;
  gid_t gid;
};

inline bool make(Kind kind, const QByteArray& path) {
  switch (kind) {
    case Kind::file: {
      const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
      return fd >= 0 && ::write(fd, "scanned", 7) == 7 && ::close(fd) == 0;
    }
    case Kind::folder:
      return ::mkdir(path.constData(), 0755) == 0;
    case Kind::link:
      return ::symlink("somewhere", path.constData()) == 0;
  }
  return false;
}

// Applies `change` to the object at `path`, as the process that calls it.
inline bool apply(const Case& change, const QByteArray& path) {
  switch (change.change) {
    case Change::remade: {
      const bool gone = change.kind == Kind::folder ? ::rmdir(path.constData()) == 0 : ::unlink(path.constData()) == 0;
      return gone && make(change.kind, path);
    }
    case Change::changedInPlace:
      if (change.kind == Kind::file) {
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        return fd >= 0 && ::write(fd, " and more", 9) == 9 && ::close(fd) == 0;
      }
      if (change.kind == Kind::folder) return make(Kind::file, path + "/new entry");
      return ::lchown(path.constData(), ::getuid(), ::getgid()) == 0;
    case Change::untouched:
      return true;
  }
  return false;
}

// Gives `actor` the new folder `folder` (this process is root) and makes
// the object there as the actor.
inline bool makeAs(const Actor& actor, Kind kind, const QByteArray& folder, const QByteArray& path) {
  if (::mkdir(folder.constData(), 0755) != 0 || ::chown(folder.constData(), actor.uid, actor.gid) != 0) return false;
  return runAsUser(actor.uid, actor.gid, [&] { return std::string(make(kind, path) ? "made" : "failed"); }) == "made";
}

inline bool applyAs(const Actor& actor, const Case& change, const QByteArray& path) {
  return runAsUser(actor.uid, actor.gid, [&] { return std::string(apply(change, path) ? "done" : "failed"); }) ==
         "done";
}

// Waits until the clock a scan's beginning is read from has passed the
// making of the object at `lastMade` (as late as a file system with whole
// seconds lets it be) and every file time stamped so far, so that a scan
// begun now began after the objects a test planted, and answers that moment.
// That clock is the coarse one, which may lag the fine-grained times a file
// system stamps on a change to an entry someone had looked at (a chown right
// after a walk's lstat).
inline FileMoment scanBeginsAfter(const QByteArray& lastMade) {
  const std::optional<FileMoment> made = GuardedPath::identityOf(lastMade).made;
  while (made && FileMoment::now() <= *made) ::usleep(1000);
  return FileMoment::nextTick();
}

}  // namespace ReusedInode
