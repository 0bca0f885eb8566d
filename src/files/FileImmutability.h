#pragma once

#include <QByteArray>
#include <optional>

#include "files/FileIdentity.h"

// The two flags that stop a file from being changed or removed, as statx
// reports them for the entry itself (a symbolic link is not followed).
// chattr clears them: -i the immutable flag, -a the append-only flag.
//
// Each question comes in two forms: by path, and by descriptor, for
// root-side work that must touch only the object it chose: an entry named
// under an opened parent folder (`parentFd`, `name`: a single name, never
// followed when it is a link), or an opened folder or file itself.
namespace FileImmutability {
struct Flags {
  bool immutable = false;
  bool appendOnly = false;
  friend bool operator==(const Flags&, const Flags&) = default;
};
// None when the entry cannot be examined or its file system does not report
// these attributes.
std::optional<Flags> of(const QByteArray& path);
std::optional<Flags> ofEntryAt(int parentFd, const char* name);
std::optional<Flags> ofOpen(int fd);
// Gives the entry exactly `flags`, leaving its other attributes as they
// are; 0 or the errno of the refusal. An entry that already has `flags`
// is left alone. Otherwise only a regular file or a folder is changed: a
// symbolic link or any other kind of entry is refused with EOPNOTSUPP and
// never opened. Changing either flag needs root (CAP_LINUX_IMMUTABLE).
int write(const QByteArray& path, Flags flags);
// The same for the entry `name` of the folder `parentFd`: it is opened
// with O_NOFOLLOW relative to that folder and its identity checked again
// once open. With `expected`, an entry of another identity (or none) is
// refused with ESTALE; without it, one swapped between the look and the
// opening is refused with EAGAIN.
int writeEntryAt(int parentFd, const char* name, Flags flags, std::optional<FileIdentity> expected = std::nullopt);
// The same for the folder or file open as `fd`, such as a parent folder's
// descriptor (either may be open O_PATH; anything else open O_PATH is
// refused with EOPNOTSUPP and never opened).
int writeOpen(int fd, Flags flags);
}  // namespace FileImmutability
