#include "scan/ScannedInodes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "TempDir.h"
#include "scan/CSWalkOperation.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"

namespace {

uint64_t inodeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// The child of `folder` named `name`.
FileSystemItem* childNamed(const FolderSystemItem* folder, const QByteArray& name) {
  for (int index = 0; index < folder->numberOfChildren(); ++index) {
    if (folder->childAtIndex(index)->name() == name) return folder->childAtIndex(index);
  }
  return nullptr;
}

// What the scan read below an item, by its inode numbers, is every entry it
// read there, links, fifos and sockets among them, which make no node of
// the tree; a folder below it that changed after the scan began (moved, or
// something moved into it) counts with nothing it holds: it may have come
// in after the scan began, with all of it. The item itself is the one
// chosen, whatever came into it (which root knows by its own change time).
TEST(ScannedInodes, AreWhatTheScanReadBelowTheItemLessFoldersChangedSinceItBegan) {
  TempDir dir;
  dir.writeFile("item/file", 10);
  dir.writeFile("item/folder/inside", 10);
  dir.writeFile("item/later/inside", 10);
  dir.writeFile("item/later/deeper/file", 10);
  dir.writeFile("elsewhere", 10);
  ASSERT_EQ(::symlink("file", dir.file("item/folder/link").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("item/fifo").c_str(), 0600), 0);
  dir.writeFile("moved/inside", 10);
  dir.writeFile("item/into/kept", 10);

  // The scan begins; then a folder comes into the item, and something into
  // another, before the walk reads them.
  auto tree = ItemTree::create();
  tree->setScanBegan(FileMoment::nextTick());
  ASSERT_EQ(::rename(dir.file("moved").c_str(), dir.file("item/into/moved").c_str()), 0);
  dir.writeFile("item/made since", 10);
  ASSERT_EQ(::rename(dir.file("elsewhere").c_str(), dir.file("item/later/elsewhere").c_str()), 0);

  const QByteArray start = QByteArray::fromStdString(dir.path());
  auto* root = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), start.toStdString(), nullptr, 0, 0,
                                                          false, false);
  tree->setRoot(root);
  auto walk = std::make_shared<CSWalkOperation>(tree, root, nullptr);
  walk->start();
  ASSERT_TRUE(processEventsUntil([&] { return walk->hasEnded(); }, 120000));

  const auto* item = static_cast<const FolderSystemItem*>(childNamed(root, "item"));
  ASSERT_NE(item, nullptr);
  std::vector<uint64_t> read = ScannedInodes::below(*item);
  std::sort(read.begin(), read.end());
  std::vector<uint64_t> expected;
  for (const char* entry :
       {"item", "item/file", "item/folder", "item/folder/inside", "item/folder/link", "item/fifo", "item/made since"})
    expected.push_back(inodeOf(dir.file(entry)));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(read, expected) << "neither the folder moved in nor the one something came into, with what they hold";

  const auto* folder = static_cast<const FolderSystemItem*>(childNamed(item, "folder"));
  ASSERT_NE(folder, nullptr);
  std::vector<uint64_t> belowFolder = ScannedInodes::below(*folder);
  std::sort(belowFolder.begin(), belowFolder.end());
  std::vector<uint64_t> folderExpected{inodeOf(dir.file("item/folder")), inodeOf(dir.file("item/folder/inside")),
                                       inodeOf(dir.file("item/folder/link"))};
  std::sort(folderExpected.begin(), folderExpected.end());
  EXPECT_EQ(belowFolder, folderExpected);
  walk->waitForThreads();
}

}  // namespace
