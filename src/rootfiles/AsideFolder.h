#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"

class ScannedEntries;

// A folder that only this process's user can change (mode 0700, its own),
// made in an entry's own folder, where root moves the entry before it acts
// on it. Once the entry is inside, no other user can exchange it for
// another object, so what is checked there is what is then acted on; an
// entry that proves to be another object than the expected one goes back
// where it came from, untouched.
//
// Nothing may stay in such a folder, where only root could reach it. Each
// is named ".trevant-aside-<random>" and holds, before any entry comes in,
// its record: a symbolic link ".record" whose target says what the entry is
// taken aside for ("trash" or "remove"), which object was chosen, the
// immutable and append-only flags its folder had and those the entry had
// (which a run killed while they were lifted could not give back) and the
// entry's own name; an entry bound for a trash has, besides, its place there
// noted before it moves on (a link ".place": the files/ folder, the entry's
// owner before it and the name in it; and ".place-folder", how the file
// system names that folder, which tells later whether it is gone) and a
// file ".scanned" (what the scan that chose the entry read below it, all
// that may be given of it), so that a run killed before it gave the entry
// to the trash's owner leaves what the next one needs to do so.
// The entry's own flags are lifted only once they are recorded, right
// before it is taken in, and it gets them back under whatever name it goes
// back; an entry that moves on into a trash, or is removed, keeps them
// lifted. Its maker holds a lock on it while it lives, so that a
// folder whose maker was killed can be told from one in use: recover()
// finishes such a folder, as the helpers do in each folder before they act
// in it. Whoever can rename in that folder may rename an aside folder too,
// so recover() knows them by what they are (this user's private folder on
// the folder's device holding a record, its lock free), whatever their name.
class AsideFolder {
 public:
  // What an entry is taken aside for: to be moved to the Trash, or removed
  // for good.
  enum class Purpose {
    trash,
    remove
  };

  AsideFolder() = default;
  // Removes the folder from where it was made, when it is empty again.
  ~AsideFolder();
  AsideFolder(const AsideFolder&) = delete;
  AsideFolder& operator=(const AsideFolder&) = delete;

  // Makes the folder, locked and with its record for `purpose`, `chosen`,
  // `name`, `folderFlags` and `entryFlags` (the flags of the parent and of
  // the entry before anything lifted them), inside the folder open as
  // `parentFd`, on `device`: 0, or the errno (EACCES when what was opened is
  // not a private folder of this user's on that device).
  int make(int parentFd, dev_t device, Purpose purpose, const FileIdentity& chosen, const QByteArray& name,
           FileImmutability::Flags folderFlags = {}, FileImmutability::Flags entryFlags = {});
  // Moves `name` of the parent folder in, without following or replacing
  // anything, having first lifted the entry's recorded flags (through a
  // descriptor of the chosen object), and checks that it is the chosen
  // object; when it is not, puts it back (see putBack) and answers ESTALE.
  // The chosen object gets its flags back unless it came in. 0, ESTALE, or
  // the errno of the lift or the move.
  int takeIn();
  // The entry taken in, for *at calls: inside folderFd() as entryName().
  int folderFd() const { return folder_.get(); }
  static const char* entryName() { return "entry"; }
  // Moves the entry taken in to `name` in the folder open as `toFd`, never
  // replacing anything: 0, EEXIST when the name is taken, or the errno.
  int moveOut(int toFd, const char* name);
  // Takes the entry that moveOut() moved to `name` of `fromFd` back in, when
  // that name still holds the chosen object (another object stays where it
  // is), so that putBack() can put it back where it came from, with its
  // flags: 0, ESTALE, or the errno.
  int takeBack(int fromFd, const char* name);
  // Notes, before the entry moves on to `name` in the trash's files/ folder
  // open as `filesFd`, that place and `formerOwner`, whose entries in it go
  // to the trash's owner: 0, or the errno with the place noted before (if
  // any) still noted.
  int notePlace(int filesFd, const QByteArray& name, uid_t formerOwner);
  // Notes, before the entry is taken in, what the scan that chose it read
  // below it: all that a later run may give of it once it is in a trash
  // (the record of an entry bound for a trash that notes none gives nothing
  // below it). 0, or the errno (ENOSPC on a full file system, before
  // anything is taken).
  int noteScanned(const ScannedEntries& scanned);
  // Puts the entry taken in back where it came from, under its own name or,
  // when that is taken by now, the first free numbered one beside it ("name
  // 1.ext") or, when all of those are, a random numbered one nobody could
  // take in advance, never replacing anything, and gives it back its
  // flags: 0, or the errno (the entry then stays in this folder, see
  // leftIn()).
  int putBack();
  // The name the entry went back under, when it was not its own; empty
  // otherwise.
  const QByteArray& putBackAs() const { return putBackAs_; }
  // Whether the entry taken in is still in this folder.
  bool holdsEntry() const;
  // Where the entry is, below its own folder, while it is in this one
  // ("<this folder's name>/entry").
  QByteArray leftIn() const { return name_ + '/' + entryName(); }

  // What recover() needs to finish giving an entry moved into a trash to
  // its owner: the files/ folder of that trash, open, and the owner.
  struct Handover {
    int filesFd;
    uid_t uid;
    gid_t gid;
  };

  // What recover() made of a chosen entry a killed run had taken aside to
  // remove, which that run may have begun to remove: the rest of it
  // removed, and what cannot be removed put back as putBack() does.
  struct FinishedRemoval {
    FileIdentity chosen;
    // 0 when all of it is gone; otherwise why the first entry left stayed
    // (as ClimbingTreeRemoval says), which `firstLeft` names from the
    // entry's own name down.
    int error = 0;
    std::string firstLeft;
    // The name what stays went back under, when not its own (putBackAs()).
    QByteArray putBackAs;
    // Where what stays is, below its folder, when it could not go back at
    // all (leftIn()); empty when it went back.
    QByteArray leftIn;
  };

  // Finishes the aside folders in the folder open as `folderFd` whose makers
  // are gone: an entry taken aside for removal that is the chosen object is
  // removed (as removeOnItsFileSystem does), each such removal added to
  // `removals` when given; what of it cannot be removed goes back as any
  // other entry does, under its own name or a free one beside it, and the
  // emptied folder is removed; the folder `folderFd` is unlocked for that
  // work when its recorded flags lock it, and given those flags afterwards.
  // The chosen object, back in `folderFd` under any name (put back here, or
  // never taken in), gets back the flags its record holds. An entry that already left
  // for the place its folder notes in a trash is given to that trash's owner
  // when `handover` is that trash's (still the chosen object, made before
  // its aside folder, and only what the scan read below it as ".scanned"
  // notes; what cannot be given then is noted for the next run into that
  // trash, PendingHandover); with another trash or none, that
  // folder waits for a run in that trash, unless that trash's files/ folder
  // is gone (the user removed her whole trash: GoneFolderCheck), when
  // nothing is left to give and it goes. A folder that is not a private one of
  // this user's with a record, or whose maker still holds it, is left alone.
  // First of all, the folder gets back the flags a killed run noted before it
  // lifted them (LiftedFlagsNote). Answers how many folders were finished.
  static int recover(int folderFd, const Handover* handover = nullptr,
                     std::vector<FinishedRemoval>* removals = nullptr);

 private:
  // Lifts the entry's recorded flags through a descriptor of the chosen
  // object at its name, kept to give them back: 0, or the errno.
  int liftEntryFlags();
  // Gives the chosen object, wherever it is, the flags lifted.
  void giveBackEntryFlags();

  FileDescriptor folder_;
  int parentFd_ = -1;
  QByteArray name_;
  QByteArray entryOrigin_;
  FileIdentity chosen_;
  FileImmutability::Flags entryFlags_;
  // The chosen object, while its flags are lifted and it may still go back.
  FileDescriptor lifted_;
  QByteArray putBackAs_;
};
