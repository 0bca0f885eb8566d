#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <ctime>
#include <optional>

#include "files/FileIdentity.h"
#include "rootfiles/RootNotes.h"
#include "rootfiles/ScannedEntries.h"
#include "rootfiles/TreeOwnership.h"

// A handover of what root moves into a user's Trash (TreeOwnership),
// written down where only root writes (a note in the notes folder,
// RootNotes, named after the object's device and inode) before the object
// goes there, and kept until the handover is whole, so that the next run
// that moves something into that Trash finishes one that a kill, or
// anything the handover could not change then, left unfinished. The note
// names the object (its device, inode and birth), where it goes (the files/
// folder's device and inode, and its name there), its former owner, the
// user, what the scan that chose the object read below it (ScannedEntries),
// and the folder where root set the object aside on its way (AsideFolder);
// once the walk has ended, also each entry it left, as the object it was
// (its path below the object, device, inode and birth). The next run
// finishes only that, and only as the scan read it: first root's aside
// folder, which a kill may have left beside where the object was, then the
// entries the walk left, each while it is still that object (a folder with
// what is below it), or, for a walk that never ended, the object's tree as
// a first walk gives it. Whatever the scan did not read, or that changed
// since it began, is never given. Its writer holds a lock on it while it
// lives, so that no other run takes it up meanwhile, and each new text
// replaces the note whole (RootNotes::replaced): a kill while it is written
// leaves the one before.
class PendingHandover {
 public:
  // Where root made its aside folder for the object: the folder the object
  // was in, by its path (reached again a name at a time as the user's own
  // work reaches it, GuardedPath) and its identity.
  struct AsideParent {
    QByteArray path;
    FileIdentity identity;
  };

  // The note for the object open as `objectFd`, which must stay open while
  // this lives; nothing is written yet.
  explicit PendingHandover(int objectFd) : objectFd_(objectFd) {}
  // A note written stays for the next run unless dropped.
  ~PendingHandover() = default;
  PendingHandover(const PendingHandover&) = delete;
  PendingHandover& operator=(const PendingHandover&) = delete;

  // Writes down that the object goes to `name` in the files/ folder open as
  // `filesFd`, that what in it is `formerOwner`'s and as `scanned` read it
  // goes to uid:gid, and where root set it aside on its way, if it did
  // (written again when the name changes): 0, or the errno. A note a killed
  // run left for the object narrows what is given to what both scans read.
  // Only root writes such notes.
  int write(int filesFd, const QByteArray& name, uid_t formerOwner, uid_t uid, gid_t gid, const ScannedEntries& scanned,
            std::optional<AsideParent> aside = std::nullopt);
  // What of the object may be given (known once written).
  const ScannedEntries& scanned() const { return *scanned_; }
  // The walk ended, leaving what `handed` says: when it left anything, the
  // note now names what was left, and only that: 0, or the errno. A whole
  // handover's note stays until dropped, once whatever the run made on the
  // way is gone too.
  int walkEnded(const TreeOwnership::Outcome& handed);
  // Hands over the object as a walk stopped before its end does (the same
  // walk, on what it left), the note then kept to what that left.
  TreeOwnership::Outcome finishStopped();
  // The handover is whole, or the object did not go: the note goes.
  void drop();

  // Finishes the handovers noted for the files/ folder open as `filesFd` by
  // runs that are gone, each on the object its note names, found at its
  // noted name (another object there, or none, ends the note: the object
  // never went, or the user restored, renamed or removed it), after the
  // aside folder its run left, if any. A note goes once its handover is
  // whole. A note for another files/ folder is only read, never locked, so
  // that the run finishing it meanwhile does not take it for a live
  // writer's. Answers how many notes it finished.
  static int finishIn(int filesFd);

 private:
  int objectFd_;
  RootNotes::HeldNote note_;
  // What write wrote, for walkEnded to write again.
  QByteArray noteName_;
  QByteArray noteText_;
  std::optional<ScannedEntries> scanned_;
  uid_t formerOwner_ = 0;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};
