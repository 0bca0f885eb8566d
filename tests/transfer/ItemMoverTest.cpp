#include "transfer/ItemMover.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "FilledFileSystem.h"
#include "InodeFlags.h"
#include "OtherDeviceDir.h"
#include "SampleItemTree.h"
#include "ScratchMount.h"
#include "SparseFile.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "TreeListing.h"
#include "Unprivileged.h"
#include "transfer/ItemCopier.h"
#include "transfer/TransferTemporary.h"

namespace fs = std::filesystem;

namespace {

FileOperationOutcome move(const std::string& source, const std::string& destination) {
  return ItemMover::moveItem(QByteArray::fromStdString(source), QByteArray::fromStdString(destination));
}

bool present(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// The bytes of the file at `path`; empty when there is none.
std::string sourceFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t entryCount(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// What a tree was before it moved: its listing and its files' bytes.
struct Snapshot {
  std::vector<std::string> listing;
  std::map<std::string, std::string> contents;

  explicit Snapshot(const std::string& root) : listing(TreeListing::of(root)), contents(TreeListing::contents(root)) {}
  void expectMovedTo(const std::string& root) const {
    EXPECT_EQ(TreeListing::of(root), listing);
    EXPECT_EQ(TreeListing::contents(root), contents);
  }
};

// Waits (a few milliseconds at most) until the file-system clock has moved
// past the status-change time of `path`, so that a change made next gets
// times of its own on kernels that stamp files with a coarse clock too.
void letTheFileClockPass(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  struct timespec now {};
  do {
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
  } while (now.tv_sec < status.st_ctim.tv_sec ||
           (now.tv_sec == status.st_ctim.tv_sec && now.tv_nsec <= status.st_ctim.tv_nsec));
}

void rewriteSameSize(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
  [[maybe_unused]] const ssize_t written = write(fd, bytes.data(), bytes.size());
  close(fd);
}

void putTimesBack(const std::string& path, const struct stat& before) {
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// A program that keeps reopening a file by its path and appending a line
// to it, as a log writer does, from the moment `begin` answers true until it
// is stopped. A line counts as written at the path when the path still led
// to the file the line went into once it was written.
class ReopeningWriter {
 public:
  ReopeningWriter(std::string path, std::function<bool()> begin)
      : path_(std::move(path)), begin_(std::move(begin)), thread_([this] { run(); }) {}
  ~ReopeningWriter() { stop(); }

  // Stops the writer; the lines written at the path so far.
  const std::vector<std::string>& stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return writtenAtPath_;
  }

 private:
  void run() {
    while (!stop_ && !begin_()) std::this_thread::sleep_for(std::chrono::microseconds(20));
    for (int number = 0; !stop_; ++number) {
      const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0) continue;
      const std::string line = "line " + std::to_string(number) + "\n";
      const bool written = write(fd, line.data(), line.size()) == ssize_t(line.size());
      struct stat opened {
      }, atPath{};
      const bool linked = fstat(fd, &opened) == 0 && stat(path_.c_str(), &atPath) == 0 &&
                          opened.st_ino == atPath.st_ino && opened.st_dev == atPath.st_dev;
      close(fd);
      if (written && linked) writtenAtPath_.push_back(line);
    }
  }

  const std::string path_;
  const std::function<bool()> begin_;
  std::atomic<bool> stop_{false};
  std::vector<std::string> writtenAtPath_;
  std::thread thread_;  // last: starts once the rest is made
};

}  // namespace

TEST(ItemMover, MovesEveryKindOfEntryOnOneFileSystem) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  dir.makeDir("into");
  const Snapshot before(dir.file("item"));
  const FileOperationOutcome outcome = move(dir.file("item"), dir.file("into/item"));
  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
  EXPECT_EQ(outcome.path.toStdString(), dir.file("into/item"));
  EXPECT_FALSE(present(dir.file("item")));
  before.expectMovedTo(dir.file("into/item"));
}

TEST(ItemMover, MovesAcrossFileSystemsAndLeavesNothingBehind) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  SampleItemTree::make(dir.file("item"));
  // The whole tree, then each kind of entry on its own under a new name.
  std::vector<std::pair<std::string, std::string>> moves = {{"item", "item"}};
  SampleItemTree::make(dir.file("singles"));
  for (const std::string& name : SampleItemTree::singleEntries())
    moves.emplace_back("singles/" + name, "moved " + fs::path(name).filename().string());
  fs::create_directory(other.file("into"));
  for (const auto& [from, to] : moves) {
    const Snapshot before(dir.file(from));
    const FileOperationOutcome outcome = move(dir.file(from), other.file("into/" + to));
    ASSERT_TRUE(outcome.succeeded()) << from << ": " << strerror(outcome.errnum) << " " << outcome.path.toStdString();
    EXPECT_FALSE(present(dir.file(from))) << from;
    before.expectMovedTo(other.file("into/" + to));
  }
  EXPECT_EQ(entryCount(other.file("into")), moves.size()) << "a hidden copy was left";
}

TEST(ItemMover, NeverMovesOverATakenName) {
  TempDir dir;
  OtherDeviceDir other;
  for (const bool across : {false, true}) {
    if (across && !other.differsFrom(dir.path())) continue;
    const std::string into = across ? other.file("into") : dir.file("into");
    fs::create_directories(into);
    SampleItemTree::writeFile(into + "/file", "taken");
    fs::create_directory(into + "/folder");
    fs::create_symlink("missing", into + "/link");
    SampleItemTree::make(dir.file("item"));
    for (const std::string taken : {"file", "folder", "link"}) {
      const auto source = TreeListing::of(dir.file("item"));
      const auto destination = TreeListing::of(into);
      const FileOperationOutcome outcome = move(dir.file("item"), into + "/" + taken);
      EXPECT_EQ(outcome.errnum, EEXIST) << taken << (across ? " across" : "");
      EXPECT_EQ(TreeListing::of(dir.file("item")), source) << taken;
      EXPECT_EQ(TreeListing::of(into), destination) << taken;
    }
    fs::remove_all(dir.file("item"));
  }
}

TEST(ItemMover, RefusesToMoveAFolderIntoItself) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  const auto before = TreeListing::of(dir.path());
  EXPECT_EQ(move(dir.file("item"), dir.file("item/sub/item")).errnum, EINVAL);
  EXPECT_EQ(TreeListing::of(dir.path()), before);
}

// A rename refused on one file system for the destination names it, never
// the source: a name longer than a folder allows, a taken name, and a
// folder the mover may not write to by that folder's own name.
TEST(ItemMover, ARefusedRenameOnOneFileSystemNamesTheDestination) {
  TempDir dir;
  chmod(dir.path().c_str(), 0755);
  lchown(dir.path().c_str(), 65534, 65534);
  struct Case {
    const char* what;
    std::string destination;  // inside the temporary folder
    const char* errnum;
  };
  const Case cases[] = {
      {"a name too long", "into/" + std::string(NAME_MAX + 1, 'n'), "ENAMETOOLONG"},
      {"a taken name", "into/taken", "EEXIST"},
      {"an unwritable folder", "locked/item.txt", "EACCES"},
  };
  for (const char* folder : {"into", "locked"}) {
    dir.makeDir(folder);
    lchown(dir.file(folder).c_str(), 65534, 65534);
  }
  chmod(dir.file("locked").c_str(), 0555);
  SampleItemTree::writeFile(dir.file("into/taken"), "taken");
  SampleItemTree::writeFile(dir.file("item.txt"), "item");
  lchown(dir.file("item.txt").c_str(), 65534, 65534);
  for (const Case& c : cases) {
    const std::string answer = runUnprivileged([&] {
      const FileOperationOutcome outcome = move(dir.file("item.txt"), dir.file(c.destination));
      return std::string(strerrorname_np(outcome.errnum)) + " " + outcome.path.toStdString();
    });
    const std::string named = c.destination.starts_with("locked/") ? dir.file("locked") : dir.file(c.destination);
    EXPECT_EQ(answer, std::string(c.errnum) + " " + named) << c.what;
    EXPECT_EQ(sourceFileBytes(dir.file("item.txt")), "item") << c.what;
  }
}

// An entry that cannot be deleted fails a move across file systems before
// anything is copied; on one file system the rename itself refuses.
TEST(ItemMover, AnUndeletableEntryLeavesTheSourceWholeAndNoCopy) {
  TempDir dir;
  OtherDeviceDir other;
  struct Case {
    const char* entry;  // inside the item; empty: the item itself
    int flags;
    bool across;
  };
  const Case cases[] = {{"sub/deeper/data.bin", FS_IMMUTABLE_FL, true}, {"sub/hard-b", FS_APPEND_FL, true}, {"sub/deeper", FS_IMMUTABLE_FL, true}, {"", FS_IMMUTABLE_FL, true}, {"", FS_IMMUTABLE_FL, false}};
  fs::create_directory(other.file("into"));
  dir.makeDir("into");
  SampleItemTree::make(dir.file("item"));
  for (const Case& c : cases) {
    if (c.across && !other.differsFrom(dir.path())) continue;
    const std::string item = *c.entry ? dir.file("item") : dir.file("item/plain.txt");
    const std::string into = c.across ? other.file("into") : dir.file("into");
    const auto before = TreeListing::of(dir.file("item"));
    FileOperationOutcome outcome;
    {
      InodeFlags flags(*c.entry ? dir.file("item/" + std::string(c.entry)) : item, c.flags);
      if (!flags.set()) GTEST_SKIP() << "the temporary folder's file system keeps no inode flags";
      outcome = move(item, into + "/moved");
    }
    EXPECT_EQ(outcome.errnum, EPERM) << c.entry;
    EXPECT_EQ(TreeListing::of(dir.file("item")), before) << c.entry;
    EXPECT_EQ(entryCount(into), 0u) << c.entry;
  }
}

// The same, for an entry the caller may not delete for want of permission.
TEST(ItemMover, AnEntryTheCallerCannotDeleteLeavesTheSourceWholeAndNoCopy) {
  TempDir dir;
  OtherDeviceDir other;
  if (getuid() != 0) GTEST_SKIP() << "needs root to give entries to another user";
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  chmod(dir.path().c_str(), 0755);
  chmod(other.path().c_str(), 0755);
  // The caller owns the item; root keeps one folder inside it, or the
  // folder it lies in, or a sticky folder whose entry the caller does not own.
  struct Case {
    const char* item;
    const char* rootsFolder;
    mode_t mode;
    int errnum;
  };
  const Case cases[] = {{"mine/item", "mine/item/sub", 0755, EACCES},
                        {"theirs/item", "theirs", 0755, EACCES},
                        {"sticky/item", "sticky", 01777, EPERM}};
  fs::create_directory(other.file("into"));
  chown(other.file("into").c_str(), 65534, 65534);
  for (const Case& c : cases) {
    fs::create_directories(dir.file(c.item));
    fs::remove(dir.file(c.item));
    SampleItemTree::make(dir.file(c.item));
    for (const auto& entry : fs::recursive_directory_iterator(dir.file(c.item)))
      lchown(entry.path().c_str(), 65534, 65534);
    lchown(dir.file(c.item).c_str(), 65534, 65534);
    if (c.errnum == EPERM) lchown(dir.file(c.item).c_str(), 0, 0);
    chown(dir.file(c.rootsFolder).c_str(), 0, 0);
    chmod(dir.file(c.rootsFolder).c_str(), c.mode);
    const std::string answer = runUnprivileged([&] {
      const auto before = TreeListing::of(dir.file(c.item));
      const FileOperationOutcome outcome = move(dir.file(c.item), other.file("into/moved"));
      const bool whole = TreeListing::of(dir.file(c.item)) == before && entryCount(other.file("into")) == 0;
      return std::string(strerrorname_np(outcome.errnum)) + (whole ? " whole" : " changed");
    });
    EXPECT_EQ(answer, std::string(strerrorname_np(c.errnum)) + " whole") << c.item;
  }
}

TEST(ItemMover, AFullFileSystemLeavesTheSourceWholeAndNoCopy) {
  TempDir dir;
  ScratchMount full(dir.path(), "1m");
  if (!full.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  SampleItemTree::make(dir.file("item"));
  SampleItemTree::addBulk(dir.file("item"));
  const auto before = TreeListing::of(dir.file("item"));
  const FileOperationOutcome outcome = move(dir.file("item"), full.path() + "/item");
  EXPECT_EQ(outcome.errnum, ENOSPC);
  EXPECT_TRUE(outcome.path.startsWith(QByteArray::fromStdString(full.path() + "/item/")))
      << "the destination by its own name: " << outcome.path.toStdString();
  EXPECT_EQ(entryCount(full.path()), 0u);
  EXPECT_EQ(TreeListing::of(dir.file("item")), before);
}

namespace {

// A file bound over another for as long as the object lives (root only).
class FileBindMount {
 public:
  FileBindMount(const std::string& from, const std::string& onto) : onto_(onto) {
    mounted_ = ::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~FileBindMount() {
    if (mounted_) ::umount2(onto_.c_str(), MNT_DETACH);
  }
  FileBindMount(const FileBindMount&) = delete;
  FileBindMount& operator=(const FileBindMount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string onto_;
  bool mounted_ = false;
};

}  // namespace

// An item holding a mounted file system, on a folder or on a file, is not
// moved nor copied to another file system: nothing of it is copied, and the
// outcome names the mount point.
TEST(ItemMover, AnItemHoldingAMountStaysWhereItWas) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  SampleItemTree::make(dir.file("folder-mounted"));
  ScratchMount onFolder(dir.file("folder-mounted/sub"), "1m");
  if (!onFolder.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  SampleItemTree::make(dir.file("file-mounted"));
  SampleItemTree::writeFile(dir.file("elsewhere.txt"), "mounted content");
  FileBindMount onFile(dir.file("elsewhere.txt"), dir.file("file-mounted/sub/deeper/data.bin"));
  ASSERT_TRUE(onFile.mounted());
  struct Case {
    const char* item;
    std::string mountPoint;
  };
  const Case cases[] = {{"folder-mounted", onFolder.path()}, {"file-mounted", dir.file("file-mounted/sub/deeper/data.bin")}};
  for (const Case& c : cases)
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::string(c.item) + (copy ? ", copied" : ", moved"));
      const auto before = TreeListing::of(dir.file(c.item));
      const QByteArray from = QByteArray::fromStdString(dir.file(c.item));
      const QByteArray to = QByteArray::fromStdString(other.file(c.item));
      const FileOperationOutcome outcome = copy ? ItemCopier::copyItem(from, to) : ItemMover::moveItem(from, to);
      EXPECT_EQ(outcome.errnum, EXDEV);
      EXPECT_TRUE(outcome.holdsMount);
      EXPECT_EQ(outcome.path.toStdString(), c.mountPoint);
      EXPECT_EQ(TreeListing::of(dir.file(c.item)), before);
      EXPECT_EQ(entryCount(other.path()), 0u);
    }
}

// A source that cannot be removed whole once its copy is in place (an
// entry locked after the check) takes its own name again with what is
// left, which the failure names; the copy stays whole and nothing hidden
// is left behind.
TEST(ItemMover, WhatCannotBeRemovedOfTheSourceTakesItsNameAgain) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("from/item/sub");
  SampleItemTree::writeFile(dir.file("from/item/sub/kept.txt"), "kept");
  SampleItemTree::writeFile(dir.file("from/item/other.txt"), "other");
  const Snapshot before(dir.file("from/item"));
  std::optional<InodeFlags> lock;
  const FileOperationOutcome outcome = ItemMover::moveItem(
      QByteArray::fromStdString(dir.file("from/item")), QByteArray::fromStdString(other.file("item")),
      [&](ItemMover::Step step, const QByteArray&) {
        if (step != ItemMover::Step::markedMoved) return;
        for (const auto& entry : fs::directory_iterator(dir.file("from")))
          if (entry.path().filename().string().starts_with(".trevant-moved-"))
            lock.emplace(entry.path().string() + "/sub/kept.txt", FS_IMMUTABLE_FL);
      });
  if (!lock || !lock->set()) GTEST_SKIP() << "the temporary folder's file system keeps no inode flags";
  EXPECT_EQ(outcome.errnum, EPERM);
  EXPECT_EQ(outcome.path.toStdString(), dir.file("from/item/sub/kept.txt"));
  before.expectMovedTo(other.file("item"));
  EXPECT_EQ(sourceFileBytes(dir.file("from/item/sub/kept.txt")), "kept");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.file("from"))) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"item"});
  TrashFixture::clearFlagsBelow(QByteArray::fromStdString(dir.file("from")));
}

// A disk image of 200 MB holding 1 MB of data moves into a file system of
// 20 MB: its holes stay holes.
TEST(ItemMover, ASparseFileMovesIntoAFileSystemSmallerThanItsSize) {
  TempDir dir;
  ScratchMount small(dir.path(), "20m");
  if (!small.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  if (!SparseFile::holesKeptIn(dir.path())) GTEST_SKIP() << "the temporary folder's file system keeps no holes";
  constexpr off_t kMiB = off_t(1) << 20;
  ASSERT_TRUE(SparseFile::make(dir.file("disk.img"), 200 * kMiB, {{0, kMiB / 2}, {150 * kMiB, kMiB / 2}}));
  ASSERT_TRUE(SparseFile::make(dir.file("kept.img"), 200 * kMiB, {{0, kMiB / 2}, {150 * kMiB, kMiB / 2}}));
  const FileOperationOutcome outcome = move(dir.file("disk.img"), small.path() + "/disk.img");
  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
  EXPECT_FALSE(present(dir.file("disk.img")));
  EXPECT_TRUE(SparseFile::sameBytes(dir.file("kept.img"), small.path() + "/disk.img"));
  EXPECT_LE(SparseFile::allocatedBytes(small.path() + "/disk.img"), 2 * kMiB);
}

// A program that keeps reopening a file of the source and appending to it
// loses nothing to a move across file systems: each line it wrote while the
// file was at its path is at the destination, or the source stayed with
// it. It writes from the start, or only once the destination has appeared,
// while the source is being removed.
TEST(ItemMover, WritesToASourceFileByItsPathAreNeverLost) {
  OtherDeviceDir other;
  TempDir dir;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  const std::string source = other.file("item");
  const std::string destination = dir.file("item");
  const auto destinationAppeared = [&] { return present(destination); };
  for (const bool fromTheStart : {true, false}) {
    SCOPED_TRACE(fromTheStart ? "written from the start" : "written once the destination appeared");
    fs::remove_all(source);
    fs::remove_all(destination);
    // The log is made first: a tmpfs lists, and so removes, its newest
    // entries first.
    fs::create_directories(source);
    SampleItemTree::writeFile(source + "/app.log", "started\n");
    for (int folder = 0; folder < 4; ++folder) {
      const std::string bulk = source + "/bulk" + std::to_string(folder);
      fs::create_directories(bulk);
      for (int file = 0; file < 500; ++file) SampleItemTree::writeFile(bulk + "/" + std::to_string(file), "x");
    }
    ReopeningWriter writer(source + "/app.log", fromTheStart ? std::function<bool()>([] { return true; })
                                                             : std::function<bool()>(destinationAppeared));
    const FileOperationOutcome outcome = move(source, destination);
    const std::vector<std::string> lines = writer.stop();
    const std::string kept = sourceFileBytes(source + "/app.log");
    const std::string moved = sourceFileBytes(destination + "/app.log");
    size_t lost = 0;
    for (const std::string& line : lines)
      if (moved.find(line) == std::string::npos && kept.find(line) == std::string::npos) ++lost;
    EXPECT_EQ(lost, 0u) << "of " << lines.size() << " lines written at the path; the move "
                        << (outcome.succeeded() ? "succeeded" : strerror(outcome.errnum));
    // The source stays where the move failed, and where it succeeded but
    // kept what was written in the source while it was being removed,
    // which the outcome then names.
    const bool keptSome = outcome.succeeded() && !outcome.keptInSource.isEmpty();
    EXPECT_EQ(present(source), !outcome.succeeded() || keptSome);
    if (keptSome) {
      EXPECT_EQ(outcome.keptInSource.toStdString(), source);
    }
  }
}

// Across file systems the source is deleted only when nothing in it was
// written or changed after the copy read it, whatever the sizes: otherwise
// the newer source stays whole, the copy goes and the item fails saying so.
TEST(ItemMover, ASourceChangedAfterItWasCopiedStaysAndTheCopyGoes) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  struct Case {
    const char* what;
    const char* item;  // below the folder the fixture makes
    // Done between the copy and its check, to the entry `changed` below.
    std::function<void(const std::string& changed)> change;
    bool moves;
  };
  const Case cases[] = {
      {"rewritten with the same size", "tree", [](const std::string& f) { rewriteSameSize(f, "new bytes!"); }, false},
      {"rewritten, its old times put back", "tree",
       [](const std::string& f) {
         struct stat before {};
         lstat(f.c_str(), &before);
         rewriteSameSize(f, "new bytes!");
         putTimesBack(f, before);
       },
       false},
      {"given another mode", "tree", [](const std::string& f) { chmod(f.c_str(), 0600); }, false},
      {"replaced by a file of the same size and times", "tree",
       [](const std::string& f) {
         struct stat before {};
         lstat(f.c_str(), &before);
         const std::string other = f + ".new";
         SampleItemTree::writeFile(other, "new bytes!");
         putTimesBack(other, before);
         rename(other.c_str(), f.c_str());
       },
       false},
      {"a single file rewritten with the same size", "alone.txt",
       [](const std::string& f) { rewriteSameSize(f, "new bytes!"); }, false},
      // Reading changes only the access time: still the same data.
      {"only read", "tree", [](const std::string& f) { TreeListing::contents(f); }, true},
  };
  fs::create_directory(other.file("into"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("tree"));
    fs::remove(dir.file("alone.txt"));
    dir.makeDir("tree/sub");
    SampleItemTree::writeFile(dir.file("tree/sub/data.txt"), "old bytes!");
    SampleItemTree::writeFile(dir.file("tree/other.txt"), "stays as it is");
    SampleItemTree::writeFile(dir.file("alone.txt"), "old bytes!");
    const std::string item = dir.file(c.item);
    const std::string changed = fs::is_directory(item) ? item + "/sub/data.txt" : item;
    std::vector<std::string> listingAfterChange;
    std::map<std::string, std::string> contentsAfterChange;
    const FileOperationOutcome outcome =
        ItemMover::moveItem(QByteArray::fromStdString(item), QByteArray::fromStdString(other.file("into/moved")),
                            [&](ItemMover::Step step, const QByteArray&) {
                              if (step != ItemMover::Step::copied) return;
                              letTheFileClockPass(changed);
                              c.change(changed);
                              listingAfterChange = TreeListing::of(item);
                              contentsAfterChange = TreeListing::contents(item);
                            });
    if (c.moves) {
      ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
      EXPECT_FALSE(present(item));
      EXPECT_EQ(TreeListing::contents(other.file("into/moved")), contentsAfterChange);
      fs::remove_all(other.file("into/moved"));
      continue;
    }
    EXPECT_EQ(outcome.errnum, EAGAIN);
    EXPECT_TRUE(outcome.sourceChanged);
    EXPECT_EQ(outcome.path.toStdString(), item);
    EXPECT_EQ(TreeListing::of(item), listingAfterChange);
    EXPECT_EQ(TreeListing::contents(item), contentsAfterChange);
    EXPECT_EQ(entryCount(other.file("into")), 0u) << "the copy or its hidden name was left";
  }
}

// A move across file systems asked to stop before its copy is in place
// takes the copy back, hidden name included, and leaves its source whole:
// asked before it begins, or once the copy is whole but not yet checked.
TEST(ItemMover, AMoveAcrossFileSystemsAskedToStopLeavesItsSourceWhole) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "no second file system";
  SampleItemTree::make(dir.file("tree"));
  const std::vector<std::string> listing = TreeListing::of(dir.file("tree"));
  const auto contents = TreeListing::contents(dir.file("tree"));
  fs::create_directory(other.file("into"));
  for (const bool stopAfterCopy : {false, true}) {
    SCOPED_TRACE(stopAfterCopy ? "asked once copied" : "asked before");
    std::atomic<bool> abandon{!stopAfterCopy};
    const FileOperationOutcome outcome =
        ItemMover::moveItem(
            QByteArray::fromStdString(dir.file("tree")), QByteArray::fromStdString(other.file("into/tree")),
            [&](ItemMover::Step step, const QByteArray&) {
              if (step == ItemMover::Step::copied) abandon = true;
            },
            &abandon);
    EXPECT_EQ(outcome.errnum, ECANCELED);
    EXPECT_EQ(TreeListing::of(dir.file("tree")), listing);
    EXPECT_EQ(TreeListing::contents(dir.file("tree")), contents);
    EXPECT_EQ(entryCount(other.file("into")), 0u);
  }
}

// The first thing done with a full disk is moving things off it: a file, a
// folder tree and a long name each move from a file system without one
// free block, leaving nothing of ours behind there.
TEST(ItemMover, AFullFileSystemCanBeEmptiedByMovingThingsOffIt) {
  TempDir dir;
  ScratchMount full(dir.path(), "2m");
  if (!full.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const std::string longName = std::string(90, 'n') + ".mp4";
  const std::vector<std::string> items = {"video.mp4", "photos", longName};
  SampleItemTree::writeFile(full.path() + "/video.mp4", std::string(100000, 'v'));
  SampleItemTree::make(full.path() + "/photos");
  SampleItemTree::writeFile(full.path() + "/" + longName, "long");
  std::vector<Snapshot> before;
  for (const std::string& item : items) before.emplace_back(full.path() + "/" + item);
  FilledFileSystem::fillForGood(full.path() + "/filler");
  dir.makeDir("off");
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].size() > 20 ? "a long name" : items[i]);
    const FileOperationOutcome outcome = move(full.path() + "/" + items[i], dir.file("off/" + items[i]));
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
    EXPECT_FALSE(present(full.path() + "/" + items[i]));
    before[i].expectMovedTo(dir.file("off/" + items[i]));
  }
  EXPECT_EQ(entryCount(full.path()), 1u) << "only the filler stays";
}

// A refusal of the rename into place is the destination's: the failure
// names the destination, the source gets its name back, and a hidden copy
// that cannot be removed (its folder made unwritable) is left to the sweep,
// which removes it once the mover is gone and the folder writable again.
TEST(ItemMover, ARefusedRenameIntoPlaceNamesTheDestination) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  chmod(dir.path().c_str(), 0755);
  chmod(other.path().c_str(), 0755);
  struct Case {
    const char* what;
    std::function<void(const std::string& into)> change;
    const char* errnum;
    bool copyLeftToSweep;
  };
  const Case cases[] = {
      {"the destination folder removed", [](const std::string& into) { fs::remove_all(into); }, "ENOENT", false},
      {"the destination folder made unwritable", [](const std::string& into) { chmod(into.c_str(), 0555); }, "EACCES",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string item = dir.file("item.txt");
    // In a folder of the mover's own, which it may remove.
    const std::string into = other.file("mine/into");
    SampleItemTree::writeFile(item, "data");
    fs::create_directories(into);
    for (const std::string& path : {item, into, other.file("mine")}) lchown(path.c_str(), 65534, 65534);
    lchown(dir.path().c_str(), 65534, 65534);
    const std::string answer = runUnprivileged([&] {
      const FileOperationOutcome outcome =
          ItemMover::moveItem(QByteArray::fromStdString(item), QByteArray::fromStdString(into + "/item.txt"),
                              [&](ItemMover::Step step, const QByteArray&) {
                                if (step == ItemMover::Step::checked) c.change(into);
                              });
      return std::string(strerrorname_np(outcome.errnum)) + " " + outcome.path.toStdString();
    });
    EXPECT_EQ(answer, std::string(c.errnum) + " " + into + "/item.txt");
    EXPECT_EQ(sourceFileBytes(item), "data");
    EXPECT_EQ(entryCount(dir.path()), 1u) << "nothing hidden beside the source";
    if (c.copyLeftToSweep) {
      EXPECT_EQ(entryCount(into), 2u) << "the hidden copy and its record";
      const std::string swept = runUnprivileged([&] {
        chmod(into.c_str(), 0755);
        TransferTemporary::sweep(QByteArray::fromStdString(into));
        return std::to_string(entryCount(into));
      });
      EXPECT_EQ(swept, "0");
    }
    fs::remove_all(into);
    fs::remove(item);
  }
}

// A source with the longest name a folder allows, whose name was taken
// while it lay aside, gets a numbered name that fits when it is put back.
TEST(ItemMover, ASourceWithTheLongestNameIsPutBackUnderANumberedName) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  const std::string name = std::string(251, 'v') + ".mp4";
  const std::string source = dir.file(name);
  SampleItemTree::writeFile(source, "video");
  const FileOperationOutcome outcome = ItemMover::moveItem(
      QByteArray::fromStdString(source), QByteArray::fromStdString(other.file("video.mp4")),
      [&](ItemMover::Step step, const QByteArray&) {
        if (step != ItemMover::Step::setAside) return;
        // Someone makes a file at its name, and the source, aside, is
        // written to, so that the move gives it back.
        SampleItemTree::writeFile(source, "someone else's");
        for (const auto& entry : fs::directory_iterator(dir.path()))
          if (entry.path().filename().string().starts_with(".trevant-aside-"))
            std::ofstream(entry.path(), std::ios::app) << " more";
      });
  EXPECT_TRUE(outcome.sourceChanged);
  const std::string restored = dir.file(std::string(249, 'v') + " 1.mp4");
  EXPECT_EQ(outcome.path.toStdString(), restored);
  EXPECT_EQ(sourceFileBytes(restored), "video more");
  EXPECT_EQ(sourceFileBytes(source), "someone else's");
  EXPECT_EQ(entryCount(dir.path()), 2u) << "nothing hidden left";
  EXPECT_EQ(entryCount(other.path()), 0u);
}

// The path of the source folder a move put aside in `folder`, marked moved
// or not (not a name it reserved for that).
std::string sourceAsideIn(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if ((name.starts_with(TransferTemporary::kAsidePrefix) || name.starts_with(TransferTemporary::kMovedPrefix)) &&
        fs::is_directory(fs::symlink_status(entry.path())))
      return entry.path().string();
  }
  return {};
}

// What is made or written inside a source after the move checked it stays:
// the move removes only what it read and checked, gives the rest the
// source's name back and says where it is; the destination holds the item
// as it was checked.
TEST(ItemMover, WhatIsMadeInASourceAfterItsCheckStaysWhereItWas) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "no second file system";
  struct Case {
    const char* what;
    ItemMover::Step after;
    std::function<void(const std::string& aside)> change;
    std::map<std::string, std::string> kept;  // what the source's name holds afterwards
    bool nameTaken = false;  // someone took the source's name meanwhile
  };
  const Case cases[] = {
      {"a file made in a folder", ItemMover::Step::checked, [](const std::string& aside) { SampleItemTree::writeFile(aside + "/sub/new.txt", "new"); }, {{"sub/new.txt", "new"}}},
      {"a folder made, once marked moved", ItemMover::Step::markedMoved, [](const std::string& aside) {
         fs::create_directory(aside + "/made");
         SampleItemTree::writeFile(aside + "/made/inside", "in");
       },
       {{"made/inside", "in"}}},
      {"a file written", ItemMover::Step::inPlace, [](const std::string& aside) { std::ofstream(aside + "/plain.txt", std::ios::app) << "more"; }, {{"plain.txt", std::string(3000, 'a') + "more"}}},
      {"a file made, the name taken", ItemMover::Step::checked, [&](const std::string& aside) {
         SampleItemTree::writeFile(aside + "/late", "late");
         SampleItemTree::writeFile(dir.file("item"), "someone else's");
       },
       {{"late", "late"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("item"));
    fs::remove_all(dir.file("item 1"));
    fs::remove_all(other.file("item"));
    SampleItemTree::make(dir.file("item"));
    const Snapshot before(dir.file("item"));
    const FileOperationOutcome outcome =
        ItemMover::moveItem(QByteArray::fromStdString(dir.file("item")), QByteArray::fromStdString(other.file("item")),
                            [&](ItemMover::Step step, const QByteArray&) {
                              if (step == c.after) c.change(sourceAsideIn(dir.path()));
                            });
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
    before.expectMovedTo(other.file("item"));
    const std::string kept = dir.file(c.nameTaken ? "item 1" : "item");
    EXPECT_EQ(outcome.keptInSource.toStdString(), kept);
    EXPECT_EQ(TreeListing::contents(kept), c.kept);
    if (c.nameTaken) {
      EXPECT_EQ(sourceFileBytes(dir.file("item")), "someone else's");
    }
    EXPECT_EQ(entryCount(dir.path()), c.nameTaken ? 2u : 1u) << "nothing hidden left";
  }
}

// A name of `length` bytes, different for each letter.
std::string nameOfLength(size_t length, char letter) { return std::string(length, letter); }

// A full disk can be emptied whatever its names: items named with 1 to 255
// bytes (files, and a folder tree), each in a folder with room for a few
// entries, move off a full tmpfs and a full ext4, whose links keep far less
// than a long name in their inodes, and leave nothing of ours behind.
TEST(ItemMover, AFullFileSystemCanBeEmptiedWhateverTheNames) {
  const size_t lengths[] = {1, 55, 120, 200, 255};
  for (const ScratchMount::Kind kind : {ScratchMount::Kind::tmpfs, ScratchMount::Kind::ext4Image}) {
    const bool ext4 = kind == ScratchMount::Kind::ext4Image;
    SCOPED_TRACE(ext4 ? "ext4" : "tmpfs");
    TempDir dir;
    ScratchMount full(dir.path(), "8m", kind);
    if (!full.mounted()) GTEST_SKIP() << "needs root, and for ext4 mkfs.ext4 and a loop device, to mount a small file system";
    // Each item in a folder of its own, named by its number.
    std::vector<std::string> names;
    std::vector<Snapshot> before;
    const auto itemPath = [&](size_t i) { return full.path() + "/" + std::to_string(i) + "/" + names[i]; };
    char letter = 'a';
    for (const size_t length : lengths)
      for (const bool folder : {false, true}) {
        names.push_back(nameOfLength(length, letter++));
        const size_t i = names.size() - 1;
        fs::create_directory(full.path() + "/" + std::to_string(i));
        if (folder)
          SampleItemTree::make(itemPath(i));
        else
          SampleItemTree::writeFile(itemPath(i), std::string(20000, 'v'));
        before.emplace_back(itemPath(i));
      }
    dir.makeDir("off");
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(std::to_string(names[i].size()) + (i % 2 ? "-byte folder" : "-byte file"));
      // Full again: what the items moved so far freed is taken.
      FilledFileSystem::fillForGood(full.path() + "/filler-" + std::to_string(i));
      const FileOperationOutcome outcome = move(itemPath(i), dir.file("off/" + names[i]));
      ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
      EXPECT_FALSE(present(itemPath(i)));
      before[i].expectMovedTo(dir.file("off/" + names[i]));
      EXPECT_TRUE(fs::is_empty(full.path() + "/" + std::to_string(i))) << "nothing of ours left";
    }
  }
}

// On a full ext4 with 1 KiB blocks, a folder whose one block holds three
// long names (240 to 255 bytes) has room left for three short entries, not
// for the several links a long name's record would take: each of the three
// items (files and a folder) moves off all the same, the copy's record
// keeping the long name, and nothing of ours stays behind.
TEST(ItemMover, LongNamesMoveOffAFullExt4WithSmallBlocks) {
  TempDir dir;
  ScratchMount full(dir.path(), "8m", ScratchMount::Kind::ext4Image, 256, 1024);
  if (!full.mounted()) GTEST_SKIP() << full.why();
  dir.makeDir("off");
  const size_t lengths[] = {255, 248, 240};
  std::vector<std::string> folders;
  for (const char letter : {'a', 'b'}) {
    const std::string folder = full.path() + "/" + letter;
    fs::create_directory(folder);
    for (const size_t length : lengths) {
      const std::string path = folder + "/" + std::string(length - 3, letter) + std::to_string(length);
      if (length == 248)
        SampleItemTree::make(path);
      else
        SampleItemTree::writeFile(path, std::string(1500, letter));
    }
    folders.push_back(folder);
  }
  for (const std::string& folder : folders) {
    for (const size_t length : lengths) {
      SCOPED_TRACE(std::to_string(length) + " bytes");
      const std::string name = std::string(length - 3, folder.back()) + std::to_string(length);
      const Snapshot before(folder + "/" + name);
      // Full again: what the items moved so far freed is taken.
      FilledFileSystem::fillForGood(full.path() + "/filler-" + name.substr(0, 1) + std::to_string(length));
      const FileOperationOutcome outcome = move(folder + "/" + name, dir.file("off/" + name));
      ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
      before.expectMovedTo(dir.file("off/" + name));
    }
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing of ours left";
  }
}

// A full ext4 folder whose one block has room for a few short entries, but
// not for the record and the hidden names a move takes, refuses the move
// before anything is copied and says how much room it needs; it does not
// fail once the copy is made.
TEST(ItemMover, AFullFolderBlockRefusesAMoveBeforeCopyingAndSaysHowMuchRoom) {
  TempDir dir;
  ScratchMount full(dir.path(), "8m", ScratchMount::Kind::ext4Image);
  if (!full.mounted()) GTEST_SKIP() << "needs root, mkfs.ext4 and a loop device to mount a small ext4";
  dir.makeDir("off");
  const std::string folder = full.path() + "/folder";
  fs::create_directory(folder);
  SampleItemTree::writeFile(folder + "/v", std::string(20000, 'v'));
  FilledFileSystem::fillForGood(full.path() + "/filler");
  // Entries of 4-byte names (12 bytes each) until the folder's one block
  // holds no more, then seven of the last ones removed: 84 bytes free at
  // its end, enough for one hidden name of a move, not for three.
  std::vector<std::string> fillers;
  for (int number = 1000; number < 10000; ++number) {
    const std::string name = std::to_string(number);
    if (symlink("x", (folder + "/" + name).c_str()) != 0) break;
    fillers.push_back(name);
  }
  ASSERT_GT(fillers.size(), 7u);
  for (int last = 0; last < 7; ++last) {
    unlink((folder + "/" + fillers.back()).c_str());
    fillers.pop_back();
  }
  const size_t entries = entryCount(folder);
  const FileOperationOutcome outcome = move(folder + "/v", dir.file("off/v"));
  EXPECT_EQ(outcome.errnum, ENOSPC);
  struct statvfs volume {};
  statvfs(folder.c_str(), &volume);
  EXPECT_EQ(outcome.roomNeeded, volume.f_bsize);
  EXPECT_EQ(outcome.path.toStdString(), folder + "/v");
  EXPECT_EQ(sourceFileBytes(folder + "/v"), std::string(20000, 'v'));
  EXPECT_EQ(entryCount(folder), entries) << "nothing hidden left";
  EXPECT_EQ(entryCount(dir.file("off")), 0u) << "nothing copied";
}
