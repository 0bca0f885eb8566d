/*
 * Keeps notes as files in a folder of root's under /run, each held through an open descriptor with
 * a file lock on it. locked hands out a note only if its name still leads to the file that was
 * locked, and remove asks the same before unlinking, so holders that follow each other under one
 * name do not mix up their files. HeldNote writes and drops one note at a time on top of these.
 */
#include "rootside/RootNotes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr char kRunFolder[] = "/run";
constexpr char kNotesName[] = "trevant";

bool isAtName(int notesFd, const QByteArray& name, int fd) {
  struct stat opened {};
  struct stat atName {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(notesFd, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_ino == atName.st_ino && opened.st_dev == atName.st_dev;
}

}  // namespace

// Answers a descriptor the caller must close, or a negated errno.
int RootNotes::openFolder() {
  const FileDescriptor run(::open(kRunFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!run.valid() || ::fstat(run.get(), &status) != 0) return -errno;
  if (status.st_uid != 0 || (status.st_mode & 022)) return -EACCES;
  if (::mkdirat(run.get(), kNotesName, S_IRWXU) != 0 && errno != EEXIST) return -errno;
  const int notes = ::openat(run.get(), kNotesName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (notes < 0) return -errno;
  // Checked on the opened folder, since mkdirat may have met one that was already there: mode 0750
  // gives 050 and is refused, 0700 passes.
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
    // With `create` this waits for the lock; without it, a note held elsewhere fails at once.
    if (::flock(note.get(), create ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) return FileDescriptor();
    // A holder may have removed the file before the lock was won. The lock would then be on a file
    // without a name while others lock a new one, so the name is opened again.
    if (isAtName(notesFd, name, note.get())) return note;
  }
  errno = EAGAIN;
  return FileDescriptor();
}

QByteArray RootNotes::birthOf(int fd) {
  struct statx status {};
  // 100 s and 5 ns with generation 7 give "100.5 7"; a part that cannot be read is "-".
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

int RootNotes::HeldNote::write(const QByteArray& name, const QByteArray& text) {
  if (!note_.valid() || name != name_) {
    const FileDescriptor notes(openFolder());
    if (!notes.valid()) return -notes.get();
    // The old lock goes first, so a wait for the new note does not hold up those who want the old
    // one.
    note_ = FileDescriptor();
    name_ = name;
    note_ = locked(notes.get(), name_, true);
    if (!note_.valid()) return errno;
  }
  // A shorter text would otherwise keep the tail of the longer one before it.
  if (::ftruncate(note_.get(), 0) != 0) return errno;
  const ssize_t written = ::pwrite(note_.get(), text.constData(), text.size(), 0);
  if (written < 0) return errno;
  return written == text.size() ? 0 : ENOSPC;
}

void RootNotes::HeldNote::drop() {
  if (!note_.valid()) return;
  const FileDescriptor notes(openFolder());
  // Unlinked while the lock is still held: once it is released, the name may belong to the next
  // holder.
  if (notes.valid()) remove(notes.get(), name_, note_.get());
  note_ = FileDescriptor();
}
