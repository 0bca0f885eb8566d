#pragma once

#include <cstdint>
#include <string>

#include "files/FileIdentity.h"

// Removes an entry and everything below it as `rm -rf --one-file-system`
// does, for root acting on an object a user chose, at any depth: it holds
// one folder open at a time, whatever the soft limit of open files, and
// climbs back through "..", checked to be the folder it came from, or else
// walks down again from the start, each folder checked to be the one it
// listed. Everything is done relative to folder descriptors: an entry is
// unlinked where it is (a link itself, never what it points to), a folder
// once its entries are gone. What is mounted below is never entered nor
// removed (a folder of another file system, a mount point of the same one,
// a file mounted over), and stays with the folders holding it. An entry
// that cannot be removed stays, with the folders holding it, and the walk
// goes on with the rest, as rm does; an entry that vanished meanwhile is
// passed over.
namespace ClimbingTreeRemoval {
// What a removal came to.
struct Outcome {
  // 0 when everything went; otherwise why the first entry left stayed
  // (EBUSY for something mounted, ESTALE for a start that is not the
  // expected object or a folder swapped or moved away meanwhile).
  int error = 0;
  // The first entry left, by its path from the start's own name down.
  std::string firstLeft;
  // How many entries were removed, the start's own included.
  uint64_t removed = 0;

  bool whole() const { return error == 0; }
  bool partly() const { return error != 0 && removed > 0; }
};

// Removes the entry `name` of the folder `parentFd`, which must be the
// object `expected` when it is examined and opened (else ESTALE, and
// nothing is removed).
Outcome remove(int parentFd, const char* name, const FileIdentity& expected);
}  // namespace ClimbingTreeRemoval
