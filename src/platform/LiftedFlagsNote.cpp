#include "platform/LiftedFlagsNote.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

constexpr char kRunFolder[] = "/run";
constexpr char kNotesName[] = "trevant";

// The notes folder, made when missing: a folder of root's that no one else
// may enter, in /run, itself root's and writable by no one else. A
// descriptor, or minus errno.
int openNotes() {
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

// "flags-<device>-<inode>" of the folder open as `fd`; empty when it cannot
// be examined.
QByteArray noteName(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return {};
  return "flags-" + QByteArray::number(qulonglong(folder.st_dev)) + '-' + QByteArray::number(qulonglong(folder.st_ino));
}

// What tells the folder open as `fd` from a later one with its inode
// number: "<birth seconds>.<nanoseconds>|- <generation>|-".
QByteArray birthOf(int fd) {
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

QByteArray flagsText(FileImmutability::Flags flags) {
  return QByteArray(1, flags.immutable ? 'i' : '-') + (flags.appendOnly ? 'a' : '-');
}

// The flags a note's text "<flags> <birth>" holds for a folder born as
// `birth`; none for another folder, or a text that is not a note's.
std::optional<FileImmutability::Flags> flagsFor(const QByteArray& text, const QByteArray& birth) {
  if (text.size() < 3 || text[2] != ' ' || text.mid(3) != birth) return std::nullopt;
  if ((text[0] != 'i' && text[0] != '-') || (text[1] != 'a' && text[1] != '-')) return std::nullopt;
  return FileImmutability::Flags{text[0] == 'i', text[1] == 'a'};
}

bool isAtName(int notesFd, const QByteArray& name, int fd) {
  struct stat opened {};
  struct stat atName {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(notesFd, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_ino == atName.st_ino && opened.st_dev == atName.st_dev;
}

// The note `name` of `notesFd`, opened (never made) and locked without
// waiting when `create` is false, else made when missing and locked; the
// note must still be at its name once locked (a note removed meanwhile is
// opened again). Invalid when it is not there or is held.
FileDescriptor lockedNote(int notesFd, const QByteArray& name, bool create) {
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

}  // namespace

int LiftedFlagsNote::write(FileImmutability::Flags flags) {
  if (::geteuid() != 0) return 0;
  const FileDescriptor notes(openNotes());
  if (!notes.valid()) return notes.get() < 0 ? -notes.get() : EACCES;
  name_ = noteName(folderFd_);
  if (name_.isEmpty()) return errno;
  note_ = lockedNote(notes.get(), name_, true);
  if (!note_.valid()) return errno;
  const QByteArray text = flagsText(flags) + ' ' + birthOf(folderFd_);
  if (::ftruncate(note_.get(), 0) != 0) return errno;
  const ssize_t written = ::pwrite(note_.get(), text.constData(), text.size(), 0);
  if (written < 0) return errno;
  return written == text.size() ? 0 : ENOSPC;
}

void LiftedFlagsNote::drop() {
  if (!note_.valid()) return;
  const FileDescriptor notes(openNotes());
  if (notes.valid() && isAtName(notes.get(), name_, note_.get())) ::unlinkat(notes.get(), name_.constData(), 0);
  note_ = FileDescriptor();
}

void LiftedFlagsNote::restore(int folderFd) {
  if (::geteuid() != 0) return;
  const FileDescriptor notes(openNotes());
  const QByteArray name = noteName(folderFd);
  if (!notes.valid() || name.isEmpty()) return;
  const FileDescriptor note = lockedNote(notes.get(), name, false);
  if (!note.valid()) return;
  char text[128];
  const ssize_t length = ::pread(note.get(), text, sizeof text, 0);
  if (length < 0) return;
  const std::optional<FileImmutability::Flags> flags = flagsFor(QByteArray(text, length), birthOf(folderFd));
  if (flags && FileImmutability::writeOpen(folderFd, *flags) != 0) return;
  ::unlinkat(notes.get(), name.constData(), 0);
}
