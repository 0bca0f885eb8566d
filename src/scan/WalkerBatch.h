#pragma once

#include <cstdint>
#include <memory_resource>
#include <utility>
#include <vector>

class FileSystemItem;
class FolderSystemItem;

// What one walker found since it last handed over: nodes made off the main
// thread, waiting to be attached to their parents on it. Its records live
// in the walk's scratch memory (WalkScratch).
struct WalkerBatch {
  enum class Mark {
    denied,
    partlyRead
  };

  // The children a walker found in one folder (its files, folders and
  // packages), in one exact array of the walker's arena.
  struct Listing {
    FolderSystemItem* folder;
    FileSystemItem** children;
    uint32_t count;
    int64_t fileBytes;  // what its files hold
    int64_t largestFile;  // -1: no file
    bool sorted;  // only files, already in size order
  };

  explicit WalkerBatch(std::pmr::memory_resource* scratch)
      : listings(scratch),
        folders(scratch),
        packages(scratch),
        packageContents(scratch),
        ownSizes(scratch),
        marks(scratch),
        unlisted(scratch),
        changedFolders(scratch) {}

  std::pmr::vector<Listing> listings;
  std::pmr::vector<FolderSystemItem*> folders;
  std::pmr::vector<FolderSystemItem*> packages;
  std::pmr::vector<std::pair<FolderSystemItem*, int64_t>> packageContents;  // bytes found inside a package
  std::pmr::vector<std::pair<FolderSystemItem*, int64_t>> ownSizes;  // own blocks of a node already in the tree
  std::pmr::vector<std::pair<FolderSystemItem*, Mark>> marks;
  // Entries read in a folder that make no node (links, fifos, sockets,
  // devices): their inode numbers.
  std::pmr::vector<std::pair<FolderSystemItem*, uint64_t>> unlisted;
  // Folders that changed after the scan began (ItemTree::changedDuringScan).
  std::pmr::vector<FolderSystemItem*> changedFolders;

  bool empty() const {
    return listings.empty() && folders.empty() && packages.empty() && packageContents.empty() && ownSizes.empty() &&
           marks.empty() && unlisted.empty() && changedFolders.empty();
  }
};
