#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <cerrno>
#include <memory>
#include <optional>

#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "rootfiles/ScannedEntries.h"

// What else a chosen entry must prove, as the scan saw it: the folder it
// is in (device and inode), and that both it and that folder were made
// before the scan began as far as their times tell (FileMoment::admits,
// isAfterFolder: a FAT or exFAT drive's times tell nothing of it, and the
// identity held open is all there is to go by). With it, what that scan
// read below the entry, all that root may give of it to a user
// (ScannedEntries): shared, as it may be large. ChosenEntry::Scan.
struct ChosenEntryScan {
  std::optional<FileIdentity> folder;
  std::optional<FileMoment> began;
  std::shared_ptr<const ScannedEntries> entries = {};
};

// The one file-system object a user chose, held as its opened parent folder
// and its name there, for root-side work that must act on that object and on
// nothing a path could be made to lead to instead. The parent folder is
// opened by its absolute path: for work on a user's behalf through
// GuardedPath (a link on the way is followed only when root or that user
// owns it: a home folder may be a link), else following every link, as the
// caller's own rights allow. The entry is then examined under that
// descriptor without following a final link and, when an identity is
// expected, must be that object (device and inode; with the scan's
// beginning, made before it: see FileMoment), and the folder opened must be
// the one the scan read when that is given. Whatever is done
// afterwards goes through *at calls on parentFd() with name(), never through
// the path again, so that no folder swapped for a link after the look can
// redirect it.
class ChosenEntry {
 public:
  // The errno of "not the chosen item", and what it means.
  static constexpr int kNotChosen = ESTALE;
  static constexpr const char* kNotChosenText = "is no longer the item that was chosen";
  // What kNotChosen means for the chosen object itself changed after the
  // scan began, where its file system keeps no birth time: its last change
  // is all there is to go by, and a write is such a change.
  static constexpr const char* kChangedSinceScanText = "changed since the scan";

  using Scan = ChosenEntryScan;

  // Opens the parent of the absolute `path` and examines the entry. With
  // `expected`, an entry of another identity, a missing entry or a missing
  // folder on the way is refused with kNotChosen, and so are an entry or a
  // folder that fail `scan`; the entry's object is then held open for as
  // long as this lives, so that its inode number cannot be handed to another
  // object meanwhile and every later look by identity finds it or nothing.
  // With `linkOwner`, the user the work is done for: a link on the way that
  // neither root nor that user owns is refused with GuardedPath::kForeignLink.
  explicit ChosenEntry(const QByteArray& path, std::optional<FileIdentity> expected = std::nullopt,
                       std::optional<uid_t> linkOwner = std::nullopt, Scan scan = {});
  ~ChosenEntry();
  ChosenEntry(const ChosenEntry&) = delete;
  ChosenEntry& operator=(const ChosenEntry&) = delete;

  // 0, or why there is no entry to act on: EINVAL for a relative path or
  // one that names no entry of its own ("/", a last name "." or ".."),
  // kNotChosen or GuardedPath::kForeignLink as above, or the errno of
  // opening the parent or examining the entry.
  int error() const { return error_; }
  // error() for people: kNotChosenText (kChangedSinceScanText for the
  // chosen object changed after the scan began), GuardedPath::kForeignLinkText,
  // or the system's text of the errno.
  QByteArray reason() const { return changedSinceScan_ ? QByteArray(kChangedSinceScanText) : describe(error_); }
  static QByteArray describe(int errnum);

  // The path as given, without trailing slashes.
  const QByteArray& path() const { return path_; }
  // The parent folder's path, as given.
  QByteArray parentPath() const;
  const char* name() const { return name_.constData(); }
  const QByteArray& nameBytes() const { return name_; }
  // The parent folder, opened O_PATH (only for *at calls and fstat; a
  // very long path's folder, reached without `linkOwner`, is opened for
  // reading instead).
  int parentFd() const { return parentFd_; }
  // The entry itself as examined (a link not followed).
  const struct stat& status() const { return status_; }
  FileIdentity identity() const { return FileIdentity::of(status_); }

  // When the scan that chose it began, as `scan` said (with `expected`):
  // whatever changed below it since is no part of what was chosen.
  const std::optional<FileMoment>& scanBegan() const { return scanBegan_; }
  // What the scan read below it, as `scan` said: nothing when it said
  // nothing.
  const ScannedEntries& scannedEntries() const;
  // Whether a particular object was asked for.
  bool expectsIdentity() const { return expectsIdentity_; }
  // 0 when the name still holds the object examined, kNotChosen when it
  // holds another (or nothing, when an identity was expected: ENOENT
  // otherwise), or the errno of the look.
  int recheck() const;
  // The opened parent folder's path with every link resolved, as the
  // kernel knows the folder itself (not the path it was opened by).
  std::optional<QByteArray> parentRealPath() const;
  // Whether the entry is a mount point: the root of a mount, or on another
  // device than its folder.
  bool isMountPoint() const;

 private:
  QByteArray path_;
  QByteArray name_;
  std::optional<FileMoment> scanBegan_;
  std::shared_ptr<const ScannedEntries> scannedEntries_;
  // Whether the opened folder and the entry's object held open are the
  // ones `scan` and `expected` name: 0 or kNotChosen.
  int checkScanned(const FileIdentity& expected, const Scan& scan);

  int parentFd_ = -1;
  FileDescriptor held_;
  int error_ = 0;
  bool expectsIdentity_ = false;
  bool changedSinceScan_ = false;
  struct stat status_ {};
};
