#pragma once

#include <QByteArray>
#include <optional>

#include "files/FileDescriptor.h"

// The folder where root's helpers write down what a run killed part-way, or
// stopped short, leaves for the next one (LiftedFlagsNote, PendingHandover):
// /run/trevant, a folder of root's that no one else may enter, in /run,
// itself root's and writable by no one else. Each note is a file that its
// writer holds a lock on while it lives, so that a note in use is never
// taken for one a run that is gone left.
namespace RootNotes {
// The notes folder, made when missing: a descriptor, or minus errno.
int openFolder();
// The note `name` of the notes folder `notesFd`, locked: opened (never
// made) and locked without waiting when `create` is false, else made when
// missing and locked once its holder lets it go. It must still be at its
// name once locked (a note removed meanwhile is opened again). Invalid when
// it is not there or is held (errno then tells which).
FileDescriptor locked(int notesFd, const QByteArray& name, bool create);
// What tells the object open as `fd` from a later one given its inode
// number: "<birth seconds>.<nanoseconds>|- <generation>|-" (the generation
// of a folder, where its file system keeps one).
QByteArray birthOf(int fd);
// Removes the note `name` of `notesFd` when the open `note` is still it.
void remove(int notesFd, const QByteArray& name, int note);
// The whole text of the open `note`; none when it cannot be read.
std::optional<QByteArray> contentOf(int note);
// Puts `text` in the place of the note `name` of `notesFd`, whose lock the
// caller holds, whole or not at all: it is written into a new file of its
// own, locked before it is written, which then takes the note's name, so
// that a kill or a full file system meanwhile leaves the note as it was.
// Answers the new note, locked, or invalid (errno then tells why). Without
// `overOld`, only where no note has the name yet (else EEXIST).
FileDescriptor replaced(int notesFd, const QByteArray& name, const QByteArray& text, bool overOld = true);
// Removes the new files a killed replaced() left before they took a
// note's name (none of them is locked by a live run).
void sweepUnfinished(int notesFd);

// A note this run writes and holds locked while it lives (closing it lets
// it go to the next run, which finishes what it says); nothing is held yet.
class HeldNote {
 public:
  HeldNote() = default;
  ~HeldNote() = default;
  HeldNote(const HeldNote&) = delete;
  HeldNote& operator=(const HeldNote&) = delete;

  // Writes `text` as the whole of the note `name`: 0, or the errno. The
  // note is taken (put there whole when missing, else locked once its
  // holder lets it go) the first time; each text then replaces the one
  // before whole (replaced), so that a kill while it writes leaves the one
  // before, or none. One held under another name is let go first, and
  // stays.
  int write(const QByteArray& name, const QByteArray& text);
  // What the note says is done with: it goes.
  void drop();

 private:
  FileDescriptor note_;
  QByteArray name_;
};
}  // namespace RootNotes
