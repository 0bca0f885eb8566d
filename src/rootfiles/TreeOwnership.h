#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "files/FileIdentity.h"

class ScannedEntries;

// Gives what root moved into a user's Trash to that user, so that she can
// empty or restore it: of the entry and everything below it, what was its
// former owner's, and nothing else. A third user's entry, or root's when the
// former owner is not root, keeps its owner (the user needs the folders to
// be hers to remove what is in them, not the files), and so does, whoever
// owns it, an entry other than a folder with more than one hard link (it is
// also reachable elsewhere, possibly as a system file) and a device node
// (its owner could use the device). A folder is entered only when it was
// the former owner's or is the user's; a mount point, or anything on
// another file system, is neither changed nor entered. chown drops the
// set-user-ID and set-group-ID bits of a file it changes.
//
// Each folder of the former owner's is taken from her before it is listed:
// it becomes the user's and loses every write permission but its owner's
// (the group and other bits, which also bound what an access list grants),
// so that nothing can be added to it, removed from it or swapped in it by
// anyone but the user once it has been read, and no folder handed over stays
// writable by anyone else. The walk goes relative to folder descriptors and
// never follows a link: an entry is examined without following it and
// changed through a descriptor of the very object examined (a link's own
// owner changes, never its target's); an entry that vanished meanwhile is
// passed over, and a name that holds another object than the one listed
// (moved over it by whoever may write in the folder) is neither given nor
// entered, and counts among what the user cannot remove when she cannot.
// It holds one folder open at a time, whatever the depth: it climbs back
// through "..", checked to be the folder it left, or else down again from
// the start, each folder checked to be the one it listed.
//
// A folder that is the user's already is closed to others the same way;
// every folder taken or closed also loses its access lists (the default
// one, which new folders inside would inherit, and the named entries of the
// access one), so that the user alone writes in any folder it leaves. A
// folder that is moved out of the tree while the walk is in it (by the
// user, whose folders those are by then) is left where it went: the walk
// looks, before each entry, that the folder it lists is still below the
// start.
//
// The walk also tells what in the tree the user could not remove, once it
// is done, besides what it could not give: an entry of another user in a
// folder she may not write in, or in a sticky folder not hers; a folder of
// another user's that is not empty and that she may not empty; an entry
// that is immutable or append-only; a mount point, or anything on another
// file system; a folder of hers it could not close to others. A folder of
// another user's that she may empty is looked into, and nothing below it is
// changed.
//
// It starts from a descriptor of the object itself, opened (O_PATH |
// O_NOFOLLOW) before the object was moved to where its new owner can reach
// it: whatever the new owner puts at its name afterwards is never looked up.
namespace TreeOwnership {
// An entry of the former owner's the handover could not give, as the walk
// found it: where it was, and what tells it from any object that comes to
// its place or into the tree later.
struct LeftEntry {
  // Its path below the start ("" for the start itself).
  std::string path;
  FileIdentity identity;
  // Its birth, "<seconds>.<nanoseconds>", or "-" where the file system
  // keeps none.
  std::string birth;

  // Whether `status` (statx with STATX_INO and STATX_BTIME) reads that
  // object.
  bool is(const struct statx& status) const;
};

// What a handover came to: whole, or how many entries of the former owner
// it could not give (a folder it could not take counts once, and what is
// in it goes unseen), the first of them and why, and each of them; how
// many entries of other users it left theirs for not being as the scan
// read them, and the first (they stay theirs for good, and no later run
// gives them); and how many entries of the tree the user could not remove
// besides, and the first.
struct Outcome {
  uint64_t left = 0;
  // The first entry left, by its path below the start ("" for the start
  // itself).
  std::string firstLeft;
  int firstError = 0;
  std::vector<LeftEntry> leftEntries;
  uint64_t kept = 0;
  std::string firstKept;
  uint64_t unremovable = 0;
  std::string firstUnremovable;

  bool whole() const { return left == 0; }
};

// Gives the object open as `fd`, and what is below it, from `formerOwner`
// to uid:gid, and only what the scan that chose it read (`scanned`): an
// entry below the object that the scan did not read there, or that changed
// since it began (see ScannedEntries), keeps its owner for good, a folder
// with what it holds, whoever owns it and whoever brought it in. The object
// itself is the one chosen, known by its identity (its own change time is
// root's move's, or the user's). A walk that resumes one stopped before
// its end (its helper killed) is the same walk: what the stopped one gave
// is the user's by then, and her folders are walked whatever they hold.
// When the former owner is the user already, nothing changes owner, but her
// folders are closed to others all the same.
Outcome give(int fd, uid_t formerOwner, uid_t uid, gid_t gid, const ScannedEntries& scanned);
// The same for an entry a walk left (open as `fd`): it is given, or
// entered as a folder to give, only as the scan read it.
Outcome giveLeft(int fd, uid_t formerOwner, uid_t uid, gid_t gid, const ScannedEntries& scanned);
// Tells, changing nothing, what of the object open as `fd` the user uid:gid
// could not remove: the walk a handover makes, giving nothing.
Outcome inspect(int fd, uid_t uid, gid_t gid);
}  // namespace TreeOwnership
