#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The folders this program last moved or copied items into, or moved items
// out of to another file system, newest first, kept in the standard user
// defaults under kKey, so that a start can clear what a run that was killed
// left there: hidden copies, and sources put aside (see TransferTemporary).
// Each folder is listed with the identity of the file system it was on, and
// leaves the list past the newest kLimit only once that file system was
// seen there holding nothing of ours: one that cannot be opened (a drive
// unplugged, a folder renamed), or that is on another file system now (a
// drive's mount point left behind as an empty folder), stays, so that its
// sweep happens once it is back. A folder listed without an identity (by
// an earlier version) leaves once it holds nothing of ours.
//
// When the settings cannot be saved for lack of room (the usual single
// full disk that a move is to empty), the folders are noted in a file of
// their own in the user's runtime folder instead, until a save works.
class TransferFolders {
 public:
  static constexpr const char* kKey = "TransferDestinationFolders";
  static constexpr qsizetype kLimit = 32;

  // Makes sure `folders` are recorded before a run works in them: nothing
  // is saved when the settings file already lists them among the newest
  // half of kLimit; else they are put first in the list, in their order, and it is
  // saved at once (with what earlier notes held), or, the disk being full,
  // noted in the runtime folder. A run that is killed a moment later is
  // still followed up. False when they could be recorded nowhere, with
  // why the settings could not be saved in `whyNot` when given.
  static bool remember(const QList<QByteArray>& folders, QString* whyNot = nullptr);
  // The recorded folders, those of the notes included.
  static QList<QByteArray> recorded();
  // Removes the stale temporaries of every recorded folder.
  static void sweepRecorded();
  // The same on a thread of the global pool, so that a start never waits
  // for a large copy to be deleted.
  static void sweepRecordedInBackground();
  // Where the notes are kept: a private folder in $XDG_RUNTIME_DIR, or in
  // the temporary folder without one.
  static QString notesFolder();
};
