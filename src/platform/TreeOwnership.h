#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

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
// passed over, and one whose name came to hold another object is looked at
// again. It holds one folder open at a time, whatever the depth: it climbs
// back through "..", checked to be the folder it left, or else down again
// from the start, each folder checked to be the one it listed.
//
// It starts from a descriptor of the object itself, opened (O_PATH |
// O_NOFOLLOW) before the object was moved to where its new owner can reach
// it: whatever the new owner puts at its name afterwards is never looked up.
namespace TreeOwnership {
// What a handover came to: whole, or how many entries of the former owner
// it could not give (a folder it could not take counts once, and what is
// in it goes unseen), the first of them and why.
struct Outcome {
  uint64_t left = 0;
  // The first entry left, by its path below the start ("" for the start
  // itself).
  std::string firstLeft;
  int firstError = 0;

  bool whole() const { return left == 0; }
};

// Gives the object open as `fd`, and what is below it, from `formerOwner`
// to uid:gid. Nothing changes when the former owner is the user already.
Outcome give(int fd, uid_t formerOwner, uid_t uid, gid_t gid);
}  // namespace TreeOwnership
