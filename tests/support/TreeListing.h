#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// What a copied or moved tree is compared by: find's view of every entry
// and the bytes of every file.
namespace TreeListing {
// One line per entry of the tree at `root` (the root's own line has an empty
// name), sorted: the path below the root (raw bytes), type, mode, size,
// link count, owner, modification time and link target, as
// `find -printf '%P %y %m %s %n %U:%G %T@ %l'` prints them. A folder's size
// and link count are left out: they depend on the file system.
std::vector<std::string> of(const std::string& root);
// The bytes of every regular file of the tree at `root` (the root itself
// when it is one), by path below the root.
std::map<std::string, std::string> contents(const std::string& root);
// The permission bits (07777) of the entry at `path`, not following a
// final symbolic link; 0 when it cannot be read.
mode_t permissionBits(const std::string& path);
}  // namespace TreeListing
