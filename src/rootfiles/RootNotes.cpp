#include "rootfiles/RootNotes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/DirectoryReader.h"

namespace {

constexpr char kRunFolder[] = "/run";
constexpr char kNotesName[] = "trevant";
// Before the name of the note a new text is written for, until it replaces
// the note.
constexpr char kUnfinishedPrefix[] = "new.";

bool isAtName(int notesFd, const QByteArray& name, int fd) {
  struct stat opened {};
  struct stat atName {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(notesFd, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_ino == atName.st_ino && opened.st_dev == atName.st_dev;
}

}  // namespace

int RootNotes::openFolder() {
  const FileDescriptor run(::open(kRunFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!run.valid() || ::fstat(run.get(), &status) != 0) return -errno;
  if (status.st_uid != 0 || (status.st_mode & 022)) return -EACCES;
  if (::mkdirat(run.get(), kNotesName, S_IRWXU) != 0 && errno != EEXIST) return -errno;
  const int notes = ::openat(run.get(), kNotesName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (notes < 0) return -errno;
  if (::fstat(notes, &status) != 0 || status.st_uid != 0 || (status.st_mode & 077)) {
    ::close(notes);
    return -EACCES;
  }
  return notes;
}

FileDescriptor RootNotes::locked(int notesFd, const QByteArray& name, bool create) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    FileDescriptor note(::openat(notesFd, name.constData(), flags, S_IRUSR | S_IWUSR));
    if (!note.valid()) return note;
    if (::flock(note.get(), create ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) return FileDescriptor();
    if (isAtName(notesFd, name, note.get())) return note;
  }
  errno = EAGAIN;
  return FileDescriptor();
}

QByteArray RootNotes::birthOf(int fd) {
  struct statx status {};
  QByteArray text = "-";
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &status) == 0 && (status.stx_mask & STATX_BTIME))
    text = QByteArray::number(qlonglong(status.stx_btime.tv_sec)) + '.' + QByteArray::number(status.stx_btime.tv_nsec);
  int generation = 0;
  // A folder opened O_PATH answers no ioctl: it is opened again for one.
  const FileDescriptor readable(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const bool known = readable.valid() && ::ioctl(readable.get(), FS_IOC_GETVERSION, &generation) == 0;
  return text + ' ' + (known ? QByteArray::number(generation) : QByteArray("-"));
}

void RootNotes::remove(int notesFd, const QByteArray& name, int note) {
  if (isAtName(notesFd, name, note)) ::unlinkat(notesFd, name.constData(), 0);
}

std::optional<QByteArray> RootNotes::contentOf(int note) {
  QByteArray text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(note, buffer, sizeof buffer, at);
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, got);
    at += got;
  }
}

FileDescriptor RootNotes::replaced(int notesFd, const QByteArray& name, const QByteArray& text, bool overOld) {
  // Locked as soon as it is there (one a killed run left is taken over), so
  // that a sweep takes it for nothing left.
  const QByteArray unfinished = kUnfinishedPrefix + name;
  FileDescriptor fresh = locked(notesFd, unfinished, true);
  if (!fresh.valid()) return fresh;
  int error = ::ftruncate(fresh.get(), 0) != 0 ? errno : 0;
  if (!error) {
    const ssize_t written = ::pwrite(fresh.get(), text.constData(), text.size(), 0);
    error = written < 0 ? errno : written != text.size() ? ENOSPC
                                                         : 0;
  }
  if (!error && ::renameat2(notesFd, unfinished.constData(), notesFd, name.constData(), overOld ? 0 : RENAME_NOREPLACE) != 0)
    error = errno;
  if (error) {
    remove(notesFd, unfinished, fresh.get());
    errno = error;
    return FileDescriptor();
  }
  return fresh;
}

void RootNotes::sweepUnfinished(int notesFd) {
  const FileDescriptor listed(::openat(notesFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listed.valid()) return;
  std::vector<QByteArray> names;
  DirectoryReader reader(16 * 1024);
  reader.begin(listed.get());
  DirectoryReader::Entry entry;
  while (reader.next(entry)) {
    if (entry.name.starts_with(kUnfinishedPrefix)) names.emplace_back(entry.name.data(), qsizetype(entry.name.size()));
  }
  for (const QByteArray& name : names) {
    const FileDescriptor left = locked(notesFd, name, false);
    if (left.valid()) remove(notesFd, name, left.get());
  }
}

int RootNotes::HeldNote::write(const QByteArray& name, const QByteArray& text) {
  const FileDescriptor notes(openFolder());
  if (!notes.valid()) return -notes.get();
  if (!note_.valid() || name != name_) {
    note_ = FileDescriptor();
    name_ = name;
    // A note not there yet is put there whole, never made empty first.
    if ((note_ = replaced(notes.get(), name_, text, false)).valid()) return 0;
    if (errno != EEXIST && errno != EINVAL) return errno;
    // One there (a killed run's, or one a run finishing it holds) is taken
    // once its holder lets it go.
    note_ = locked(notes.get(), name_, true);
    if (!note_.valid()) return errno;
  }
  // The old note stays locked until the new one has its name: a run that
  // opened it meanwhile finds it no longer there once it may lock it.
  FileDescriptor fresh = replaced(notes.get(), name_, text);
  if (!fresh.valid()) return errno;
  note_ = std::move(fresh);
  return 0;
}

void RootNotes::HeldNote::drop() {
  if (!note_.valid()) return;
  const FileDescriptor notes(openFolder());
  if (notes.valid()) remove(notes.get(), name_, note_.get());
  note_ = FileDescriptor();
}
