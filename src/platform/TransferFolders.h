#pragma once

#include <QByteArray>
#include <QList>

// The folders this program last moved or copied items into, or moved items
// out of to another file system, newest first, kept in the standard user
// defaults under kKey, so that a start can clear what a run that was killed
// left there: hidden copies, and sources put aside (see TransferTemporary).
// Past the newest kLimit, a folder leaves the list only once it holds
// nothing of ours; one that cannot be opened (a drive unplugged, a folder
// renamed) stays, so that its sweep happens once it is back.
class TransferFolders {
 public:
  static constexpr const char* kKey = "TransferDestinationFolders";
  static constexpr qsizetype kLimit = 32;

  // Puts `folders` first in the list, in their order, and saves it at
  // once: a run that is killed a moment later is still followed up. True
  // once the list stands saved with them first (which then costs no save
  // again); false when the settings could not be saved.
  static bool remember(const QList<QByteArray>& folders);
  static QList<QByteArray> recorded();
  // Removes the stale temporaries of every recorded folder.
  static void sweepRecorded();
  // The same on a thread of the global pool, so that a start never waits
  // for a large copy to be deleted.
  static void sweepRecordedInBackground();
};
