#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <ctime>
#include <optional>

#include "rootfiles/RootNotes.h"
#include "rootfiles/TreeOwnership.h"

// A handover of what root moves into a user's Trash (TreeOwnership),
// written down where only root writes (a note in the notes folder,
// RootNotes, named after the object's device and inode) before the object
// goes there, and kept until the handover is whole, so that the next run
// that moves something into that Trash finishes one that a kill, or
// anything the handover could not change then, left unfinished. The note
// names the object (its device, inode and birth), where it goes (the files/
// folder's device and inode, and its name there), its former owner, the
// user and when the handover began; once the walk has ended, also each
// entry it left, as the object it was (its path below the object, device,
// inode and birth). The next run finishes only that: the entries the walk
// left, each while it is still that object (a folder with what is below
// it), or, for a walk that never ended, the object's tree less what changed
// since the handover began (TreeOwnership::giveUnchangedSince): what a
// process of the user moved into the item since is never given. The
// handover begins, for that, when the scan that chose the object began,
// where the writer knows it. Its writer holds a lock on it while it lives,
// so that no other run takes it up meanwhile, and each new text replaces
// the note whole (RootNotes::replaced): a kill while it is written leaves
// the one before.
class PendingHandover {
 public:
  // The note for the object open as `objectFd`, which must stay open while
  // this lives; nothing is written yet.
  explicit PendingHandover(int objectFd) : objectFd_(objectFd) {}
  // A note written stays for the next run unless dropped.
  ~PendingHandover() = default;
  PendingHandover(const PendingHandover&) = delete;
  PendingHandover& operator=(const PendingHandover&) = delete;

  // Writes down that the object goes to `name` in the files/ folder open as
  // `filesFd`, and that what in it is `formerOwner`'s goes to uid:gid
  // (written again when the name changes): 0, or the errno. The handover
  // began at `began`, or, without it, at the first write; or earlier, when
  // a note a killed run left for the object says so. Only root writes such
  // notes.
  int write(int filesFd, const QByteArray& name, uid_t formerOwner, uid_t uid, gid_t gid,
            std::optional<timespec> began = std::nullopt);
  // When the handover began (known once written): what below the object
  // changed since is no part of it.
  timespec began() const { return began_.value_or(timespec{}); }
  // The walk ended, leaving what `handed` says: the note goes when it left
  // nothing, else it now names what was left, and only that: 0, or the
  // errno.
  int walkEnded(const TreeOwnership::Outcome& handed);
  // Hands over the object as a walk stopped before its end does: what it
  // holds of the former owner's that has not changed since the handover
  // began, the note then kept to what that left.
  TreeOwnership::Outcome finishStopped();
  // The handover is whole, or the object did not go: the note goes.
  void drop();

  // Finishes the handovers noted for the files/ folder open as `filesFd` by
  // runs that are gone, each on the object its note names, found at its
  // noted name (another object there, or none, ends the note: the object
  // never went, or the user restored, renamed or removed it). A note goes
  // once its handover is whole. A note for another files/ folder is only
  // read, never locked, so that the run finishing it meanwhile does not
  // take it for a live writer's. Answers how many notes it finished.
  static int finishIn(int filesFd);

 private:
  int objectFd_;
  RootNotes::HeldNote note_;
  // What write wrote, for walkEnded to write again.
  QByteArray noteName_;
  QByteArray noteText_;
  std::optional<timespec> began_;
  uid_t formerOwner_ = 0;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};
