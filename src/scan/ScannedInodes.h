#pragma once

#include <cstdint>
#include <vector>

class FileSystemItem;

// What the scan of a tree read below one of its items, by inode number:
// the nodes it made there (an item's own included) and the entries that
// make none (links, fifos, sockets, devices). Nodes an operation added, or
// the scan never read, have no number and are left out, as is whatever the
// scan could not read, and a folder below the item the scan found changed
// after it began with all it holds (ItemTree::changedDuringScan).
namespace ScannedInodes {
std::vector<uint64_t> below(const FileSystemItem& item);
}  // namespace ScannedInodes
