#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <optional>

#include "DiskUsage.h"
#include "RootLoopRemoverFixture.h"
#include "ScannedTreeRunBench.h"
#include "TempDir.h"
#include "TrashFixture.h"

namespace {

// Puts the removers' environment back when the test ends.
struct RetryEnvironment {
  ~RetryEnvironment() { FinderRemoverEnvironment::setStandard({}); }
};

}  // namespace

// A folder holding its own home Trash, scanned: one file goes to the Trash
// with the user's rights, a locked one through the retry as root (the real
// sudo and root loop). Both then stand in the tree under the Trash as on
// disk, with the info files the Trash wrote, so the folder's total is what
// du says.
TEST(RetryAsRootTree, TheScannedTotalFollowsItemsTheRetryPutInTheTrash) {
  const QString sudo = QStandardPaths::findExecutable(QStringLiteral("sudo"));
  if (::geteuid() != 0 || sudo.isEmpty()) GTEST_SKIP() << "needs root and the real sudo";
  RootLoopRemoverFixture loop(sudo);
  TempDir dir;
  if (!TrashFixture::flagsWork(QByteArray::fromStdString(dir.path())))
    GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  for (const char* folder : {"data/Trash/files", "data/Trash/info", "stuff"}) dir.makeDir(folder);
  dir.writeFile("stuff/free.bin", 512 * 1024);
  dir.writeFile("stuff/locked.bin", 1024 * 1024);
  dir.writeFile("stuff/kept.bin", 4096);
  const QByteArray locked = QByteArray::fromStdString(dir.file("stuff/locked.bin"));
  ASSERT_EQ(FileImmutability::write(locked, {true, false}), 0);
  ScannedTreeRunBench bench(dir, "data");
  const RetryEnvironment environment;
  loop.trashOwner = FreedesktopTrash();
  FinderRemoverEnvironment::setStandard(loop.environment());
  ASSERT_TRUE(bench.scan());
  ASSERT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path())) << "as scanned";

  FileSystemItem* free = bench.item(QByteArray::fromStdString(dir.file("stuff/free.bin")));
  FileSystemItem* lockedItem = bench.item(locked);
  ASSERT_TRUE(free && lockedItem);
  const bool released = bench.trash({free, lockedItem}, RootLoopRemoverFixture::kWaitMs);
  TrashFixture::clearFlagsBelow(QByteArray::fromStdString(dir.path()));
  ASSERT_TRUE(released);

  EXPECT_TRUE(std::filesystem::exists(dir.file("data/Trash/files/locked.bin")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("data/Trash/files/free.bin")));
  EXPECT_EQ(bench.root->gettotalsize(), DiskUsage::duBytes(dir.path()));
  FileSystemItem* trashed = bench.item(QByteArray::fromStdString(dir.file("data/Trash/files/locked.bin")));
  ASSERT_NE(trashed, nullptr) << "the item the retry trashed is in the tree under the Trash";
  EXPECT_EQ(trashed->gettotalsize(), 1024 * 1024);
  EXPECT_NE(bench.item(QByteArray::fromStdString(dir.file("data/Trash/info/locked.bin.trashinfo"))), nullptr);
}
