/*
 * Pins a path down to one object: the constructor opens the parent folder, examines the last name
 * under that descriptor and, when an identity is expected, compares it and the scan's findings
 * with what is there. The first failure is kept in error_ and ends the construction, so error()
 * must be 0 before the descriptor and status are relied on. Later looks go through the same parent
 * descriptor, and recheck() compares the name's present object with the status stored at
 * construction.
 */
#include "rootfiles/ChosenEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "files/DirectoryReader.h"
#include "files/GuardedPath.h"
#include "runtime/PathBytes.h"

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

namespace {

// What a missing entry means when a particular object was asked for: it is
// not there any more.
int refusal(int errnum, bool expected) {
  // With an identity expected, ENOENT becomes ESTALE, while EACCES, say, still comes through as
  // itself.
  return expected && (errnum == ENOENT || errnum == ENOTDIR) ? ChosenEntry::kNotChosen : errnum;
}

// The folder at `path` as a descriptor that only names it (O_PATH): the
// *at calls need no more, and a folder the caller may search and write but
// not read is opened as well. For a user, through GuardedPath; otherwise a
// path longer than one call takes is opened piece by piece, for reading. A
// descriptor, or minus errno.
int openParent(const QByteArray& path, std::optional<uid_t> linkOwner) {
  if (linkOwner) return GuardedPath::openFolder(path, *linkOwner);
  // PATH_MAX counts the terminating zero, so the longest path opened in one call has PATH_MAX - 1
  // bytes.
  if (path.size() < PATH_MAX) {
    const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
  }
  return DirectoryReader::openFolderPath(path.toStdString(), DirectoryReader::FinalLink::followed);
}

}  // namespace

ChosenEntry::ChosenEntry(const QByteArray& path, std::optional<FileIdentity> expected,
                         std::optional<uid_t> linkOwner, Scan scan)
    : path_(path),
      scanBegan_(expected ? scan.began : std::nullopt),
      scannedEntries_(std::move(scan.entries)),
      expectsIdentity_(expected.has_value()) {
  while (path_.size() > 1 && path_.endsWith('/')) path_.chop(1);
  name_ = PathBytes::lastComponent(path_);
  // A zero byte would end the path early in the system calls: "/a/b\0c" would act on "/a/b".
  if (!path_.startsWith('/') || name_.isEmpty() || name_ == "/" || name_ == "." || name_ == ".." || path_.contains('\0')) {
    error_ = EINVAL;
    return;
  }
  parentFd_ = openParent(parentPath(), linkOwner);
  if (parentFd_ < 0) {
    error_ = refusal(-parentFd_, expected.has_value());
    return;
  }
  if (::fstatat(parentFd_, name(), &status_, AT_SYMLINK_NOFOLLOW) != 0) {
    error_ = refusal(errno, expected.has_value());
    return;
  }
  // Without an expected identity the scan is not looked at and held_ stays empty.
  if (expected) error_ = identity() != *expected ? kNotChosen : checkScanned(*expected, scan);
}

const ScannedEntries& ChosenEntry::scannedEntries() const {
  static const ScannedEntries kNothing;
  return scannedEntries_ ? *scannedEntries_ : kNothing;
}

int ChosenEntry::checkScanned(const FileIdentity& expected, const Scan& scan) {
  constexpr unsigned kAsked = STATX_INO | FileMoment::kStatxMask;
  if (scan.folder) {
    struct statx folder {};
    if (::statx(parentFd_, "", AT_EMPTY_PATH, kAsked, &folder) != 0 || FileIdentity::of(folder) != *scan.folder ||
        (scan.began && !scan.began->isAfterFolder(FileMoment::bornAt(folder))))
      return kNotChosen;
  }
  // The name may have changed hands since fstatat(), so the object now held open is compared with
  // the expected identity again.
  held_ = FileDescriptor(::openat(parentFd_, name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct statx item {};
  if (!held_.valid() || ::statx(held_.get(), "", AT_EMPTY_PATH, kAsked, &item) != 0) return kNotChosen;
  if (FileIdentity::of(item) != expected) return kNotChosen;
  const FileMoment::Stamps stamps = FileMoment::stampsOn(parentFd_);
  if (scan.began && !scan.began->admits(FileMoment::madeAt(item, stamps), stamps)) {
    // The identity already matched here, so without a birth time a later change, not another
    // object, may be the cause; only the text of reason() differs.
    changedSinceScan_ = !FileMoment::bornAt(item);
    return kNotChosen;
  }
  return 0;
}

ChosenEntry::~ChosenEntry() {
  // After a failed open parentFd_ holds minus the errno, which is no descriptor to close.
  if (parentFd_ >= 0) ::close(parentFd_);
}

QByteArray ChosenEntry::describe(int errnum) {
  if (errnum == 0) return {};
  if (errnum == kNotChosen) return kNotChosenText;
  if (errnum == GuardedPath::kForeignLink) return GuardedPath::kForeignLinkText;
  return std::strerror(errnum);
}

QByteArray ChosenEntry::parentPath() const { return PathBytes::parentPath(path_); }

int ChosenEntry::recheck() const {
  if (error_) return error_;
  struct stat now {};
  if (::fstatat(parentFd_, name(), &now, AT_SYMLINK_NOFOLLOW) != 0) return refusal(errno, expectsIdentity_);
  return FileIdentity::of(now) == identity() ? 0 : kNotChosen;
}

std::optional<QByteArray> ChosenEntry::parentRealPath() const {
  if (parentFd_ < 0) return std::nullopt;
  char resolved[PATH_MAX + 1];
  const std::string link = "/proc/self/fd/" + std::to_string(parentFd_);
  // readlink() adds no terminating zero, hence the explicit length.
  const ssize_t length = ::readlink(link.c_str(), resolved, PATH_MAX);
  if (length > 0 && resolved[0] == '/') return QByteArray(resolved, length);
  // Without /proc: the path it was opened by, resolved again.
  if (!::realpath(parentPath().constData(), resolved)) return std::nullopt;
  return QByteArray(resolved);
}

bool ChosenEntry::isMountPoint() const {
  struct statx item {};
  // A bind mount within one file system keeps the device number, so only this attribute shows it;
  // the mask tells whether the kernel reports it at all.
  if (::statx(parentFd_, name(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &item) == 0 &&
      (item.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (item.stx_attributes & STATX_ATTR_MOUNT_ROOT))
    return true;
  struct stat folder {};
  return ::fstat(parentFd_, &folder) == 0 && folder.st_dev != status_.st_dev;
}
