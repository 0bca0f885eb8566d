#include "transfer/Placeholder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/DirectoryReader.h"
#include "files/FileDescriptor.h"
#include "mounts/FileSystemQuirks.h"
#include "transfer/RecordFile.h"
#include "transfer/TransferTemporary.h"

namespace {

// 2100-06-01 00:00 UTC: where every mark's stamp begins, and the one stamp
// of a version whose marks named no user.
constexpr int64_t kStampBase = 4115491200;
constexpr int64_t kQuarterHour = 15 * 60;
// How many quarter hours the stamps spread over (about six weeks).
constexpr uint64_t kStampQuarters = 4096;
// The widest shift of a local time FAT keeps, read in another time zone.
constexpr int64_t kWidestShift = 26 * 60 * 60;

// The modification time a placeholder of `mark` is stamped with: an even
// second (FAT keeps two-second steps), never a whole minute.
int64_t stampSecondsFor(std::string_view mark) {
  const QByteArray hash =
      QCryptographicHash::hash(QByteArrayView(mark.data(), qsizetype(mark.size())), QCryptographicHash::Sha256);
  uint64_t bits = 0;
  std::memcpy(&bits, hash.constData(), sizeof bits);
  const uint64_t quarter = bits % kStampQuarters;
  bits /= kStampQuarters;
  const uint64_t minute = bits % 15;
  bits /= 15;
  const uint64_t evenSecond = 2 * (1 + bits % 29);
  return kStampBase + int64_t(quarter) * kQuarterHour + int64_t(minute) * 60 + int64_t(evenSecond);
}

// Whether `seconds`, a modification time read back, is the stamp of `mark`.
bool isStampOf(int64_t seconds, std::string_view mark) {
  if (!TransferTemporary::userOfMark(mark)) return seconds == kStampBase;
  const int64_t shift = seconds - stampSecondsFor(mark);
  return shift % kQuarterHour == 0 && std::llabs(shift) <= kWidestShift;
}

// The stamp as a placeholder holds it where its drive refuses to date it.
QByteArray stampTextFor(std::string_view mark) {
  return "trevant placeholder " + QByteArray(mark.data(), qsizetype(mark.size())) + '\n';
}

// Whether the file `name` of `folderFd`, `size` bytes long, holds exactly
// `text`.
bool holdsText(int folderFd, const char* name, uint64_t size, const QByteArray& text) {
  if (size != uint64_t(text.size())) return false;
  const FileDescriptor file(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  QByteArray held(text.size(), Qt::Uninitialized);
  return file.valid() && ::pread(file.get(), held.data(), size_t(held.size()), 0) == ssize_t(held.size()) &&
         held == text;
}

// The entry `name` of `folderFd` when it is a regular file of this
// process's user.
bool fileOfOurs(int folderFd, const char* name, DirectoryReader::Status& status) {
  return DirectoryReader::statEntry(folderFd, name, STATX_TYPE | STATX_UID | STATX_SIZE | STATX_MTIME, status) == 0 &&
         S_ISREG(status.stx_mode) && FileSystemQuirks::mayBeOwn(folderFd, status.stx_uid);
}

// Whether `error`, the refusal to date a file this process may write, says
// that only its owner may date it (EPERM).
bool datingRefused(int error) { return error == EPERM; }

// Whether the date of the entry examined as `status` is refused to this
// process: it is shown as another user's, and this process cannot date
// what it does not own.
bool datingRefusedTo(const DirectoryReader::Status& status) { return ::geteuid() != 0 && status.stx_uid != ::geteuid(); }

// Once a text stamp is written: 0 when it counts as one, else removes
// nothing and answers EPERM (a drive that refuses a date to an entry shown
// as this user's own, which no stamp can tell).
int textStampCounted(int folderFd, const char* name, std::string_view mark) {
  return Placeholder::isStamped(folderFd, name, mark) ? 0 : EPERM;
}

}  // namespace

namespace Placeholder {

int make(int folderFd, const char* name, std::string_view mark) {
  const struct timespec stamped = {stampSecondsFor(mark), 0};
  const int error = RecordFile::make(folderFd, name, QByteArray(), &stamped);
  if (!datingRefused(error)) return error;
  // Made and dated by no one but its owner, and removed again: a kill in
  // between leaves it empty, as one killed before its stamp.
  if (int textError = RecordFile::make(folderFd, name, stampTextFor(mark))) return textError;
  const int counted = textStampCounted(folderFd, name, mark);
  if (counted) ::unlinkat(folderFd, name, 0);
  return counted;
}

int stamp(int folderFd, const char* name, std::string_view mark) {
  const FileDescriptor file(::openat(folderFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return errno;
  const int64_t seconds = stampSecondsFor(mark);
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  if (::futimens(file.get(), times) != 0) {
    if (!datingRefused(errno)) return errno;
    const QByteArray text = stampTextFor(mark);
    const ssize_t written = ::pwrite(file.get(), text.constData(), size_t(text.size()), 0);
    if (written < 0) return FileSystemQuirks::lackOfRoomAsSuch(file.get(), errno);
    if (written != text.size()) return ENOSPC;
    if (int error = textStampCounted(folderFd, name, mark)) return error;
  }
  return ::fsync(file.get()) == 0 ? 0 : errno;
}

bool isStamped(int folderFd, const char* name, std::string_view mark) {
  DirectoryReader::Status status{};
  if (!fileOfOurs(folderFd, name, status)) return false;
  if (status.stx_size == 0) return isStampOf(status.stx_mtime.tv_sec, mark);
  return datingRefusedTo(status) && holdsText(folderFd, name, status.stx_size, stampTextFor(mark));
}

bool isEmptyFile(int folderFd, const char* name) { return emptyFileTime(folderFd, name).has_value(); }

std::optional<int64_t> emptyFileTime(int folderFd, const char* name) {
  DirectoryReader::Status status{};
  if (!fileOfOurs(folderFd, name, status) || status.stx_size != 0) return std::nullopt;
  return status.stx_mtime.tv_sec;
}

}  // namespace Placeholder
