#include "lists/PreviewItemPaths.h"

#include "scan/FolderSystemItem.h"

#include <unordered_map>

PreviewItemPaths::PreviewItemPaths(const std::vector<FileSystemItem*>& items) {
  entries_.reserve(items.size());
  // Sized once: growing a buffer of megabytes copies it again and again.
  qsizetype namesLength = 0;
  for (const FileSystemItem* item : items) namesLength += static_cast<qsizetype>(item->relativePathBytes().size());
  names_.reserve(namesLength);
  std::unordered_map<const FolderSystemItem*, uint32_t> folderIndex;
  const FolderSystemItem* lastParent = nullptr;
  uint32_t lastFolder = 0;
  for (const FileSystemItem* item : items) {
    const FolderSystemItem* parent = item->getParent();
    if (!parent) {
      entries_.push_back({static_cast<uint32_t>(folders_.size()), 0, names_.size()});
      folders_.push_back(item->fullPath());
      continue;
    }
    // Neighbours in a selection usually share their folder.
    if (parent != lastParent) {
      auto [found, added] = folderIndex.try_emplace(parent, static_cast<uint32_t>(folders_.size()));
      if (added) {
        QByteArray folder = parent->fullPath();
        if (!folder.endsWith('/')) folder.append('/');
        folders_.push_back(std::move(folder));
      }
      lastParent = parent;
      lastFolder = found->second;
    }
    const std::string_view name = item->relativePathBytes();
    entries_.push_back({lastFolder, static_cast<uint32_t>(name.size()), names_.size()});
    names_.append(name.data(), static_cast<qsizetype>(name.size()));
  }
}

void PreviewItemPaths::pathAt(size_t index, QByteArray& path) const {
  const Entry& entry = entries_[index];
  path.truncate(0);
  path.append(folders_[entry.folder]);
  path.append(names_.constData() + entry.nameOffset, static_cast<qsizetype>(entry.nameLength));
}

QByteArray PreviewItemPaths::pathAt(size_t index) const {
  QByteArray path;
  pathAt(index, path);
  return path;
}
