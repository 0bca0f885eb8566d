/*
 * Writes down which of the immutable and append-only flags a folder had, in a note that a later
 * run can use to set them again. write() locks a note named after the folder's device and inode
 * and keeps it open in note_, through which drop() later removes it. restore() needs nothing from
 * the writer: it derives the name from the folder it is given, and unlinks the note once it is
 * dealt with.
 */
#include "platform/LiftedFlagsNote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/RootNotes.h"

namespace {

// "flags-<device>-<inode>" of the folder open as `fd`; empty when it cannot
// be examined.
QByteArray noteName(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return {};
  return "flags-" + QByteArray::number(qulonglong(folder.st_dev)) + '-' + QByteArray::number(qulonglong(folder.st_ino));
}

QByteArray flagsText(FileImmutability::Flags flags) {
  return QByteArray(1, flags.immutable ? 'i' : '-') + (flags.appendOnly ? 'a' : '-');
}

// The flags a note's text "<flags> <birth>" holds for a folder born as
// `birth`; none for another folder, or a text that is not a note's.
std::optional<FileImmutability::Flags> flagsFor(const QByteArray& text, const QByteArray& birth) {
  // "i- 42" for a folder born as "42" gives immutable alone. The birth is compared because an
  // inode number can be used again by a later folder.
  if (text.size() < 3 || text[2] != ' ' || text.mid(3) != birth) return std::nullopt;
  if ((text[0] != 'i' && text[0] != '-') || (text[1] != 'a' && text[1] != '-')) return std::nullopt;
  return FileImmutability::Flags{text[0] == 'i', text[1] == 'a'};
}

}  // namespace

int LiftedFlagsNote::write(FileImmutability::Flags flags) {
  // Without root, 0 means only that nothing went wrong: no note exists.
  if (::geteuid() != 0) return 0;
  const FileDescriptor notes(RootNotes::openFolder());
  if (!notes.valid()) return notes.get() < 0 ? -notes.get() : EACCES;
  name_ = noteName(folderFd_);
  if (name_.isEmpty()) return errno;
  note_ = RootNotes::locked(notes.get(), name_, true);
  if (!note_.valid()) return errno;
  const QByteArray text = flagsText(flags) + ' ' + RootNotes::birthOf(folderFd_);
  // The tail of a longer old text would spoil the birth comparison.
  if (::ftruncate(note_.get(), 0) != 0) return errno;
  const ssize_t written = ::pwrite(note_.get(), text.constData(), text.size(), 0);
  if (written < 0) return errno;
  return written == text.size() ? 0 : ENOSPC;
}

void LiftedFlagsNote::drop() {
  if (!note_.valid()) return;
  const FileDescriptor notes(RootNotes::openFolder());
  if (notes.valid()) RootNotes::remove(notes.get(), name_, note_.get());
  note_ = FileDescriptor();
}

void LiftedFlagsNote::restore(int folderFd) {
  if (::geteuid() != 0) return;
  const FileDescriptor notes(RootNotes::openFolder());
  const QByteArray name = noteName(folderFd);
  if (!notes.valid() || name.isEmpty()) return;
  const FileDescriptor note = RootNotes::locked(notes.get(), name, false);
  if (!note.valid()) return;
  char text[128];
  const ssize_t length = ::pread(note.get(), text, sizeof text, 0);
  if (length < 0) return;
  const std::optional<FileImmutability::Flags> flags = flagsFor(QByteArray(text, length), RootNotes::birthOf(folderFd));
  // A failed write keeps the note for another try; a note that does not match goes with the flags
  // untouched.
  if (flags && FileImmutability::writeOpen(folderFd, *flags) != 0) return;
  ::unlinkat(notes.get(), name.constData(), 0);
}
