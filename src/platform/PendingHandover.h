#pragma once

#include <sys/types.h>

#include <QByteArray>

// A handover of what root moved into a user's Trash (TreeOwnership) that
// could not finish, written down where only root writes (a note in the
// notes folder, RootNotes, named after the object's device and inode) so
// that the next run that moves something into that Trash finishes it. The
// note names the object (its device, inode and birth), where it went (the
// files/ folder's device and inode, and its name there), its former owner
// and the user.
namespace PendingHandover {
// Notes that the object open as `objectFd`, at `name` in the files/ folder
// open as `filesFd`, still holds entries of `formerOwner` to give to
// uid:gid: 0, or the errno. Only root writes such notes.
int note(int objectFd, int filesFd, const QByteArray& name, uid_t formerOwner, uid_t uid, gid_t gid);
// Finishes the handovers noted for the files/ folder open as `filesFd`,
// each on the object its note names, found at its noted name (another
// object there, or none, ends the note: the user restored, renamed or
// removed it). A note goes once its handover is whole; one another living
// run holds is left to it. Answers how many notes it finished.
int finishIn(int filesFd);
}  // namespace PendingHandover
