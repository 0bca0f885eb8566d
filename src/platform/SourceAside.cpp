#include "platform/SourceAside.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DirectoryReader.h"
#include "platform/FolderTreeWalk.h"
#include "platform/NoReplaceRename.h"
#include "platform/TransferTemporary.h"
#include "platform/TrashEntryName.h"
#include "platform/TreeRemoval.h"

namespace {

// How many numbered names a source put back tries when its own was taken.
constexpr int kPutBackTries = 1000;

QByteArray asideEntryName(std::string_view prefix, std::string_view mark) {
  return QByteArray(prefix.data(), qsizetype(prefix.size())) + QByteArray(mark.data(), qsizetype(mark.size()));
}

bool isEntryName(const QByteArray& name) {
  return !name.isEmpty() && name.size() <= NAME_MAX && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\0');
}

// Whether the entry `name` of `folderFd` exists and belongs to this process's user.
bool isOwnEntry(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  return DirectoryReader::statEntry(folderFd, name, STATX_UID, status) == 0 && status.stx_uid == ::geteuid();
}

bool entryExists(int folderFd, const char* name) {
  FolderTreeWalk::Status status{};
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE, status) == 0;
}

// The name kept in the record `record` of `folderFd`; empty when there is
// none to be trusted.
QByteArray recordedName(int folderFd, const char* record) {
  const int fd = ::openat(folderFd, record, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  // One byte more than a name may have, so that a longer one is told.
  char bytes[NAME_MAX + 2];
  ssize_t length = 0;
  while (length < ssize_t(sizeof bytes)) {
    const ssize_t count = ::read(fd, bytes + length, sizeof bytes - size_t(length));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) length = 0;
    if (count <= 0) break;
    length += count;
  }
  ::close(fd);
  const QByteArray name = length > 0 ? QByteArray(bytes, length) : QByteArray();
  return isEntryName(name) ? name : QByteArray();
}

// Renames `current` of `folderFd` to `name` or, when that is taken, to the
// first free numbered name; 0 with `restored` set, or errno.
int renameToFreeName(int folderFd, const QByteArray& current, const QByteArray& name, QByteArray& restored) {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(folderFd, current.constData(), STATX_TYPE, status)) return error;
  const bool folder = S_ISDIR(status.stx_mode);
  for (int number = 0; number < kPutBackTries; ++number) {
    const QByteArray candidate = TrashEntryName::numbered(name, folder, number);
    const int error = NoReplaceRename::rename(folderFd, current.constData(), folderFd, candidate.constData(), folder);
    if (error == EEXIST) continue;
    if (error == 0) restored = candidate;
    return error;
  }
  return EEXIST;
}

}  // namespace

SourceAside::SourceAside(int parentFd, QByteArray name) : parentFd_(parentFd), name_(std::move(name)), current_(name_) {
  const QByteArray mark = TransferTemporary::makeMark();
  record_ = asideEntryName(TransferTemporary::kNamePrefix, mark.toStdString());
  aside_ = asideEntryName(TransferTemporary::kAsidePrefix, mark.toStdString());
  moved_ = asideEntryName(TransferTemporary::kMovedPrefix, mark.toStdString());
}

int SourceAside::writeRecord() {
  const int fd = ::openat(parentFd_, record_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = 0;
  for (qsizetype done = 0; done < name_.size() && !error;) {
    const ssize_t written = ::write(fd, name_.constData() + done, size_t(name_.size() - done));
    if (written < 0 && errno != EINTR) error = errno;
    if (written > 0) done += written;
  }
  if (::close(fd) != 0 && !error) error = errno;
  if (error) dropRecord();
  return error;
}

void SourceAside::dropRecord() { ::unlinkat(parentFd_, record_.constData(), 0); }

int SourceAside::setAside() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, name_.constData(), STATX_TYPE, status)) return error;
  if (int error = writeRecord()) return error;
  const int error = NoReplaceRename::rename(parentFd_, name_.constData(), parentFd_, aside_.constData(),
                                            S_ISDIR(status.stx_mode));
  if (error) {
    dropRecord();
    return error;
  }
  current_ = aside_;
  return 0;
}

int SourceAside::putBack(QByteArray& restoredName) {
  if (int error = renameToFreeName(parentFd_, current_, name_, restoredName)) return error;
  current_ = restoredName;
  dropRecord();
  return 0;
}

int SourceAside::markMoved() {
  FolderTreeWalk::Status status{};
  if (int error = DirectoryReader::statEntry(parentFd_, current_.constData(), STATX_TYPE, status)) return error;
  if (int error = NoReplaceRename::rename(parentFd_, current_.constData(), parentFd_, moved_.constData(),
                                          S_ISDIR(status.stx_mode)))
    return error;
  current_ = moved_;
  return 0;
}

int SourceAside::remove(std::string& failedPath) {
  if (int error = TreeRemoval::remove(parentFd_, current_.constData(), &failedPath)) return error;
  dropRecord();
  return 0;
}

bool SourceAside::recover(int folderFd, std::string_view mark) {
  const QByteArray record = asideEntryName(TransferTemporary::kNamePrefix, mark);
  const QByteArray aside = asideEntryName(TransferTemporary::kAsidePrefix, mark);
  const QByteArray moved = asideEntryName(TransferTemporary::kMovedPrefix, mark);
  bool finished = false;
  if (isOwnEntry(folderFd, moved.constData())) {
    if (TreeRemoval::remove(folderFd, moved.constData()) != 0) return false;
    finished = true;
  }
  if (isOwnEntry(folderFd, aside.constData())) {
    const QByteArray name = recordedName(folderFd, record.constData());
    QByteArray restored;
    if (name.isEmpty() || renameToFreeName(folderFd, aside, name, restored) != 0) return finished;
    finished = true;
  }
  // The record goes last, and only once nothing it names is left.
  if (isOwnEntry(folderFd, record.constData()) && !entryExists(folderFd, aside.constData()) &&
      !entryExists(folderFd, moved.constData())) {
    finished = ::unlinkat(folderFd, record.constData(), 0) == 0 || finished;
  }
  return finished;
}
