#pragma once

#include <QByteArray>

#include "files/FileImmutability.h"
#include "rootfiles/RootNotes.h"

// The immutable and append-only flags of a folder root lifts for a moment,
// written down first where only root writes (a note in /run/trevant, a
// folder of root's that no one else may enter, named after the folder's
// device and inode), so that a run killed while they are lifted leaves them
// to the next one: restore() gives them back. The note also holds what tells
// the folder from a later one given the same inode number (its birth time
// and its generation, where the file system keeps them), and its writer
// holds a lock on it while it lives, so that a note in use is never taken
// for a killed run's.
class LiftedFlagsNote {
 public:
  // The note for the folder open as `folderFd`, which must stay open while
  // this lives; nothing is written yet.
  explicit LiftedFlagsNote(int folderFd) : folderFd_(folderFd) {}
  // The note goes with its writer only by drop(): one whose flags did not
  // come back stays for the next run.
  ~LiftedFlagsNote() = default;
  LiftedFlagsNote(const LiftedFlagsNote&) = delete;
  LiftedFlagsNote& operator=(const LiftedFlagsNote&) = delete;

  // Writes down `flags` as the folder's own, to be given back should this
  // process end before drop(): 0, or the errno (nothing may be lifted then).
  // Only root can lift them; for anyone else nothing is written.
  int write(FileImmutability::Flags flags);
  // The flags are back: the note goes.
  void drop();

  // Gives the folder open as `folderFd` the flags a note of a run that is
  // gone holds for it, and removes that note; a note whose writer still
  // lives is left alone, and one written for another folder that had the
  // same inode number goes without changing anything.
  static void restore(int folderFd);

 private:
  int folderFd_;
  RootNotes::HeldNote note_;
};
