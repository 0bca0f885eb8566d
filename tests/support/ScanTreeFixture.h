#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "files/FileMoment.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

// A small scanned tree built in memory.
struct TreeFixture {
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  ItemArena& arena = tree->mainArena();

  FolderSystemItem* root(const char* path = "/scan") {
    auto* folder = FolderSystemItem::initWithPathSizeNoParent(arena, path, nullptr, 0, 0, false, false);
    tree->setRoot(folder);
    return folder;
  }
  VolumeSystemItem* volume(int64_t capacity, int64_t freeSize, const char* path = "/") {
    auto* root = VolumeSystemItem::initWithPath(arena, path, capacity, freeSize);
    tree->setRoot(root);
    return root;
  }
  FolderSystemItem* folder(FolderSystemItem* parent, std::string_view name, bool hidden = false) {
    return FolderSystemItem::initWithPathSize(arena, name, parent, 0, false, 0, hidden, false);
  }
  FolderSystemItem* package(FolderSystemItem* parent, std::string_view name) {
    return FolderSystemItem::initWithPathSize(arena, name, parent, 0, true, 0, false, false);
  }
  FileSystemItem* file(FolderSystemItem* parent, std::string_view name, int64_t size, bool hidden = false) {
    return FileSystemItem::initWithPathSize(arena, name, parent, size, 0, hidden, false);
  }
  SpecialSystemItem* special(FolderSystemItem* parent, SpecialSystemItemType type, int64_t size) {
    return SpecialSystemItem::initWithType(arena, type, parent, SpecialSystemItem::descriptionFor(type), size);
  }
  // A root holding only files, finished.
  FolderSystemItem* rootWithFiles(const char* path, std::initializer_list<std::pair<const char*, int64_t>> files,
                                  bool sorted = true) {
    FolderSystemItem* folder = root(path);
    for (const auto& [name, size] : files) file(folder, name, size);
    finish(folder, sorted);
    return folder;
  }
  // The child of `folder` named `name`.
  static FileSystemItem* child(const FolderSystemItem* folder, std::string_view name) {
    for (FileSystemItem* item : folder->childrenArray()) {
      if (item->relativePathBytes() == name) return item;
    }
    return nullptr;
  }
  // Records the object at `path` as the one a scan read for `node`, as the
  // walker records what it reads; nothing when there is none. The tree's
  // scan begins, unless it began earlier, at the moment a scan begun now
  // would take: after everything made until now, however finely the file
  // system stamps it.
  static void recordScanned(FileSystemItem* node, const QByteArray& path) {
    struct stat scanned {};
    if (::lstat(path.constData(), &scanned) != 0) return;
    node->owningTree()->setScannedDevice(scanned.st_dev);
    node->setScannedInode(scanned.st_ino);
    node->owningTree()->setScanBegan(FileMoment::nextTick());
  }
  // Totals from the files, and (unless asked not to) children in size order.
  static void finish(FolderSystemItem* root, bool sorted = true) {
    root->calctotalsizeex();
    if (sorted) root->sortChildrenBySize();
  }
};
