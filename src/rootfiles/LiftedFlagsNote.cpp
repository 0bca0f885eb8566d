#include "rootfiles/LiftedFlagsNote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "rootfiles/RootNotes.h"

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
  if (text.size() < 3 || text[2] != ' ' || text.mid(3) != birth) return std::nullopt;
  if ((text[0] != 'i' && text[0] != '-') || (text[1] != 'a' && text[1] != '-')) return std::nullopt;
  return FileImmutability::Flags{text[0] == 'i', text[1] == 'a'};
}

}  // namespace

int LiftedFlagsNote::write(FileImmutability::Flags flags) {
  if (::geteuid() != 0) return 0;
  const QByteArray name = noteName(folderFd_);
  if (name.isEmpty()) return errno;
  return note_.write(name, flagsText(flags) + ' ' + RootNotes::birthOf(folderFd_));
}

void LiftedFlagsNote::drop() { note_.drop(); }

void LiftedFlagsNote::restore(int folderFd) {
  if (::geteuid() != 0) return;
  const FileDescriptor notes(RootNotes::openFolder());
  const QByteArray name = noteName(folderFd);
  if (!notes.valid() || name.isEmpty()) return;
  const FileDescriptor note = RootNotes::locked(notes.get(), name, false);
  if (!note.valid()) return;
  const std::optional<QByteArray> text = RootNotes::contentOf(note.get());
  if (!text) return;
  const std::optional<FileImmutability::Flags> flags = flagsFor(*text, RootNotes::birthOf(folderFd));
  if (flags && FileImmutability::writeOpen(folderFd, *flags) != 0) return;
  ::unlinkat(notes.get(), name.constData(), 0);
}
