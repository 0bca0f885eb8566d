/*
 * Splits each item's path into a folder slot and a pointer to the name, and joins the two again on
 * request. The constructor makes one pass over the items, remembering the folders met in a map and
 * the last one apart from it. Items whose tree cannot be held get their whole path in a slot of
 * their own.
 */
#include "lists/PreviewItemPaths.h"

#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"

#include <algorithm>
#include <unordered_map>

PreviewItemPaths::PreviewItemPaths(const std::vector<FileSystemItem*>& items) {
  entries_.reserve(items.size());
  // The folders met, and whether their tree is held (their children's
  // names can then be read later).
  struct Folder {
    uint32_t index;
    bool held;
  };
  std::unordered_map<const FolderSystemItem*, Folder> folderIndex;
  const FolderSystemItem* lastParent = nullptr;
  Folder last{0, false};
  for (const FileSystemItem* item : items) {
    const FolderSystemItem* parent = item->getParent();
    // Neighbours in a selection usually share their folder.
    if (parent && parent != lastParent) {
      auto [found, added] = folderIndex.try_emplace(parent, Folder{static_cast<uint32_t>(folders_.size()), false});
      if (added) {
        QByteArray folder = parent->fullPath();
        // The root "/" stays as it is, while "/home" becomes "/home/", so pathAt can append a name
        // directly.
        if (!folder.endsWith('/')) folder.append('/');
        folders_.push_back(std::move(folder));
        ItemTree* tree = parent->tree();
        // The lock gives null for a tree that no shared_ptr owns; `held` then stays false and its
        // items are stored whole.
        if (std::shared_ptr<ItemTree> held = tree ? tree->weak_from_this().lock() : nullptr) {
          if (std::find(trees_.begin(), trees_.end(), held) == trees_.end()) trees_.push_back(std::move(held));
          found->second.held = true;
        }
      }
      lastParent = parent;
      last = found->second;
    }
    if (!parent || !last.held) {
      // The size is read before the push, so it is the index of the slot filled next.
      entries_.push_back({nullptr, 0, static_cast<uint32_t>(folders_.size())});
      folders_.push_back(item->fullPath());
      continue;
    }
    const std::string_view name = item->relativePathBytes();
    entries_.push_back({name.data(), static_cast<uint32_t>(name.size()), last.index});
  }
}

void PreviewItemPaths::pathAt(size_t index, QByteArray& path) const {
  const Entry& entry = entries_[index];
  // Truncating keeps the buffer. Folder "/a/b/" and name "c.txt" then give "/a/b/c.txt"; an entry
  // with an empty name adds nothing to its slot.
  path.truncate(0);
  path.append(folders_[entry.folder]);
  path.append(entry.name, static_cast<qsizetype>(entry.nameLength));
}

QByteArray PreviewItemPaths::pathAt(size_t index) const {
  QByteArray path;
  pathAt(index, path);
  return path;
}
