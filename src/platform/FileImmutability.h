#pragma once

#include <QByteArray>
#include <optional>

// The two flags that stop a file from being changed or removed, as statx
// reports them for the entry itself (a symbolic link is not followed).
// chattr clears them: -i the immutable flag, -a the append-only flag.
namespace FileImmutability {
struct Flags {
  bool immutable = false;
  bool appendOnly = false;
  friend bool operator==(const Flags&, const Flags&) = default;
};
// None when the entry cannot be examined or its file system does not report
// these attributes.
std::optional<Flags> of(const QByteArray& path);
// Gives the entry exactly `flags`, leaving its other attributes as they
// are; 0 or the errno of the refusal. An entry that already has `flags`
// is left alone. Otherwise only a regular file or a folder is changed: a
// symbolic link or any other kind of entry is refused with EOPNOTSUPP and
// never opened. Changing either flag needs root (CAP_LINUX_IMMUTABLE).
int write(const QByteArray& path, Flags flags);
}  // namespace FileImmutability
