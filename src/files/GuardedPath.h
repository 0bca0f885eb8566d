#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"

// Resolves a path for work done on a user's behalf so that nobody else can
// steer it: from "/", one name at a time, each opened without following a
// link (O_PATH | O_NOFOLLOW). A symbolic link on the way is followed only
// when root or the user acted for owns it, as the kernel's protected-symlinks
// rule follows a link in a shared folder only for its owner: a link another
// user owns, which that user may point anywhere at any moment, ends the walk
// with kForeignLink. A ".." goes to the parent of the folder reached, as the
// kernel takes it after a link.
namespace GuardedPath {
// The errno of "a link another user owns is on the way", and what it means.
constexpr int kForeignLink = ENOLINK;
constexpr const char* kForeignLinkText = "is reached through a link another user owns";

// The folder at the absolute `path`, opened O_PATH (for *at calls and
// fstat), links owned by root or `linkOwner` followed: a descriptor, or
// minus errno (EINVAL for a relative path, kForeignLink, ELOOP after 40
// links, ENOTDIR, or what opening a name answered).
int openFolder(const QByteArray& path, uid_t linkOwner);

// Which object is at the absolute `path` (a final link itself, not its
// target), its folder reached as openFolder() reaches it; without an
// identity, errnum says why (ENOENT: nothing there; kForeignLink; EINVAL for
// a relative path or a last name "." or "..").
struct Lookup {
  Lookup(std::optional<FileIdentity> found = std::nullopt, int why = 0) : identity(found), errnum(why) {}

  std::optional<FileIdentity> identity;
  int errnum = 0;
  // When the object came to be (FileMoment::madeAt), whose clock that
  // time comes from, and the folder it was found in as the walk reached it,
  // with its birth (FileMoment::bornAt).
  std::optional<FileMoment> made;
  // Its birth alone (FileMoment::bornAt): none where the file system keeps
  // none.
  std::optional<FileMoment> born;
  FileMoment::Stamps stamps = FileMoment::Stamps::kernel;
  // What else the object is: its type (the S_IFMT bits of its mode) and
  // the bytes allocated to it, as a scan reads them.
  mode_t type = 0;
  int64_t allocatedBytes = 0;
  std::optional<FileIdentity> folder;
  std::optional<FileMoment> folderBorn;
};
Lookup identityOf(const QByteArray& path, uid_t linkOwner);
// The same for the calling process's own user (its real uid).
Lookup identityOf(const QByteArray& path);
}  // namespace GuardedPath
