/*
 * Copies real trees inside temporary folders and judges each result by the outcome's errnum and
 * path and by what then lies on disk. Trees are compared through listings and file contents, so a
 * wrong copy, a leftover or a touched source shows up as a difference. Cases that need a second
 * device, a mounted tmpfs or a file system that keeps holes are skipped where there is none. Most
 * tests go through copyItem, while the stop test also drives ItemTreeCopy directly through a
 * FolderTreeWalk, with a visitor in between that raises the stop flag at a chosen entry.
 */
#include "transfer/ItemCopier.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "OtherDeviceDir.h"
#include "SampleItemTree.h"
#include "ScratchMount.h"
#include "SparseFile.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "Unprivileged.h"
#include "files/FolderTreeWalk.h"
#include "transfer/ItemTreeCopy.h"

namespace {

FileOperationOutcome copy(const std::string& source, const std::string& destination) {
  return ItemCopier::copyItem(QByteArray::fromStdString(source), QByteArray::fromStdString(destination));
}

// Looks at the entry itself, not at a link's target, and gives 0 when lstat fails.
ino_t inodeOf(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Expects `copied` to be an exact copy of `original`.
void expectSameTree(const std::string& original, const std::string& copied) {
  EXPECT_EQ(TreeListing::of(copied), TreeListing::of(original));
  EXPECT_EQ(TreeListing::contents(copied), TreeListing::contents(original));
}

// The listing of what a folder holds, without the folder's own line.
std::vector<std::string> entriesBelow(const std::string& folder) {
  std::vector<std::string> lines = TreeListing::of(folder);
  // Drops each line that begins with a space, which is how the folder's own line is told from the
  // others. Entries used with this helper must therefore not have names that begin with one.
  std::erase_if(lines, [](const std::string& line) { return line.starts_with(' '); });
  return lines;
}

}  // namespace

TEST(ItemCopier, CopiesEveryKindOfEntryAsItIs) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  dir.makeDir("into");
  const auto before = TreeListing::of(dir.file("item"));

  const FileOperationOutcome outcome = copy(dir.file("item"), dir.file("into/item"));
  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
  EXPECT_EQ(outcome.path.toStdString(), dir.file("into/item"));
  expectSameTree(dir.file("item"), dir.file("into/item"));
  EXPECT_EQ(TreeListing::of(dir.file("item")), before);
  // The two hard links are one file in the copy too, apart from the source.
  EXPECT_EQ(inodeOf(dir.file("into/item/hard-a")), inodeOf(dir.file("into/item/sub/hard-b")));
  EXPECT_NE(inodeOf(dir.file("into/item/hard-a")), inodeOf(dir.file("item/hard-a")));
  char note[8] = {};
  // The attribute is checked only if the source really carries it, since not every file system
  // keeps user attributes. The value "kept" is 4 bytes long, and the zeroed 8-byte buffer supplies
  // the terminator that the string comparison needs.
  if (getxattr(dir.file("item/plain.txt").c_str(), "user.note", note, sizeof note) > 0) {
    char copied[8] = {};
    EXPECT_EQ(getxattr(dir.file("into/item/plain.txt").c_str(), "user.note", copied, sizeof copied), 4);
    EXPECT_STREQ(copied, "kept");
  }
}

TEST(ItemCopier, CopiesEachKindOfEntryOnItsOwnUnderAnyName) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  dir.makeDir("into");
  for (const std::string& name : SampleItemTree::singleEntries()) {
    const std::string ownName = std::filesystem::path(name).filename().string();
    // All copies gather in the same folder, and a taken name is refused with EEXIST, so the last
    // components of the single entries must differ from one another.
    for (const std::string& newName : {ownName, "renamed " + ownName}) {
      const FileOperationOutcome outcome = copy(dir.file("item/" + name), dir.file("into/" + newName));
      ASSERT_TRUE(outcome.succeeded()) << name << ": " << strerror(outcome.errnum);
      expectSameTree(dir.file("item/" + name), dir.file("into/" + newName));
    }
  }
}

TEST(ItemCopier, RefusesBeforeMakingAnything) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  dir.writeFile("into/taken", 5, 't');
  // The link's target does not exist, so a check that followed links would take this name for a
  // free one. The copy has to see the link itself.
  symlink("missing", dir.file("into/taken link").c_str());
  struct Case {
    const char* what;
    std::string source;
    std::string destination;
    int errnum;
  };
  const Case cases[] = {
      {"inside the item", dir.file("item"), dir.file("item/sub/copy"), EINVAL},
      {"inside the item through a link", dir.file("item"), dir.file("item/link-to-sub/copy"), EINVAL},
      {"the item itself", dir.file("item"), dir.file("item"), EEXIST},
      {"a taken name", dir.file("item"), dir.file("into/taken"), EEXIST},
      {"a dangling link's name", dir.file("item/plain.txt"), dir.file("into/taken link"), EEXIST},
      {"a missing source", dir.file("item/none"), dir.file("into/none"), ENOENT},
      {"a missing destination folder", dir.file("item"), dir.file("nowhere/item"), ENOENT},
  };
  // The table above holds only path strings, so the link can be made after it, but it must exist
  // before the listing is taken, or the listing would not match after the first case.
  symlink("sub", dir.file("item/link-to-sub").c_str());
  const auto before = TreeListing::of(dir.path());
  for (const Case& c : cases) {
    // The cases share one tree and nothing is reset between them, which works because a refusal
    // changes nothing. Something left by one case would make the later ones fail too.
    const FileOperationOutcome outcome = copy(c.source, c.destination);
    EXPECT_EQ(outcome.errnum, c.errnum) << c.what;
    EXPECT_EQ(TreeListing::of(dir.path()), before) << c.what;
  }
  EXPECT_EQ(TreeListing::contents(dir.file("into/taken")).at(""), "ttttt");
}

TEST(ItemCopier, CopyOnAnotherFileSystemEqualsTheSource) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  SampleItemTree::make(dir.file("item"));
  const FileOperationOutcome outcome = copy(dir.file("item"), other.file("item"));
  ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
  expectSameTree(dir.file("item"), other.file("item"));
}

TEST(ItemCopier, AFullFileSystemLeavesNoPartialCopy) {
  TempDir dir;
  ScratchMount full(dir.path(), "1m");
  if (!full.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  SampleItemTree::make(dir.file("item"));
  SampleItemTree::addBulk(dir.file("item"));
  const auto before = TreeListing::of(dir.file("item"));

  const FileOperationOutcome outcome = copy(dir.file("item"), full.path() + "/item");
  EXPECT_EQ(outcome.errnum, ENOSPC);
  // The trailing slash matters: the path must name an entry inside the copy, which shows that the
  // copy had begun and ran out of room part-way.
  EXPECT_TRUE(outcome.path.startsWith(QByteArray::fromStdString(full.path() + "/item/"))) << "the full destination";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(full.path()), {}), 0);
  EXPECT_EQ(TreeListing::of(dir.file("item")), before);
}

// A file's holes stay holes in its copy, on its own file system and on
// another; its data is copied, wherever it lies.
TEST(ItemCopier, HolesStayHolesAndTheDataIsCopied) {
  TempDir dir;
  OtherDeviceDir other;
  if (!SparseFile::holesKeptIn(dir.path())) GTEST_SKIP() << "the temporary folder's file system keeps no holes";
  constexpr off_t kMiB = off_t(1) << 20;
  struct Case {
    const char* what;
    std::vector<SparseFile::Range> data;
  };
  // Each range is an offset and a length within a file of 64 MiB. In the first case the second
  // piece starts at 63 MiB and is 1 MiB long, so it ends exactly at the end of the file.
  const Case cases[] = {
      {"data at both ends", {{0, kMiB}, {63 * kMiB, kMiB}}},
      {"holes before and after", {{20 * kMiB, kMiB / 4}}},
      {"several pieces", {{kMiB, 4096}, {5 * kMiB, 3 * kMiB}, {40 * kMiB + 4096, 8192}}},
      {"nothing but a hole", {}},
  };
  std::vector<std::string> into = {dir.file("into")};
  // The second device joins in only if it keeps holes itself; otherwise the limit on allocated
  // bytes below could not be met there.
  if (other.differsFrom(dir.path()) && SparseFile::holesKeptIn(other.path())) into.push_back(other.file("into"));
  for (const std::string& folder : into) std::filesystem::create_directory(folder);
  int number = 0;
  for (const Case& c : cases) {
    const std::string source = dir.file("image" + std::to_string(++number));
    ASSERT_TRUE(SparseFile::make(source, 64 * kMiB, c.data)) << c.what;
    for (const std::string& folder : into) {
      SCOPED_TRACE(std::string(c.what) + " into " + folder);
      const std::string copied = folder + "/image" + std::to_string(number);
      const FileOperationOutcome outcome = copy(source, copied);
      ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum);
      EXPECT_TRUE(SparseFile::sameBytes(source, copied));
      EXPECT_EQ(std::filesystem::file_size(copied), std::filesystem::file_size(source));
      // Allows 5 percent and 4096 bytes over the source's allocation. If the source takes exactly
      // 2 MiB (2097152 bytes), the limit is 2202009 + 4096 = 2206105 bytes, far below the 64 MiB
      // of a filled-in copy. For a source with nothing allocated, 4096 bytes remain allowed.
      EXPECT_LE(SparseFile::allocatedBytes(copied), SparseFile::allocatedBytes(source) * 105 / 100 + 4096);
    }
  }
}

TEST(ItemCopier, AMountInsideTheItemFailsItBeforeAnythingIsMade) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  // The tree comes first because the mount goes onto its "sub" folder. Being declared after the
  // temporary folder, the mount object is also destroyed before it.
  ScratchMount inside(dir.file("item/sub"), "1m");
  if (!inside.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
  dir.makeDir("into");
  const FileOperationOutcome outcome = copy(dir.file("item"), dir.file("into/item"));
  EXPECT_EQ(outcome.errnum, EXDEV);
  EXPECT_TRUE(outcome.holdsMount);
  EXPECT_EQ(outcome.path.toStdString(), inside.path());
  // Asks for the status without following links, so that even a dangling link left under the name
  // would count as something made.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file("into/item"))));
}

// A copy that fails part-way takes back what it made, folders it already
// made read-only included, and leaves what was there before.
TEST(ItemCopier, AFailureTakesBackOnlyWhatTheCopyMade) {
  TempDir dir;
  // Lets the unprivileged user pass through the temporary folder to the item.
  chmod(dir.path().c_str(), 0755);
  SampleItemTree::make(dir.file("item"));
  // Mode 0555 keeps a user other than root from deleting what a folder holds, so taking back a
  // finished copy of one needs its write permission restored first. The order in which a folder
  // lists its entries is not fixed; with four such folders, some are likely to be copied before
  // the unreadable file is reached.
  for (const char* name : {"item/ro-1", "item/ro-2", "item/ro-3", "item/ro-4"}) {
    dir.writeFile(std::string(name) + "/file", 10);
    chmod(dir.file(name).c_str(), 0555);
  }
  dir.writeFile("item/secret", 10);
  // Mode 0 stops an ordinary user from reading the file, but not root, which is why the copy runs
  // unprivileged.
  chmod(dir.file("item/secret").c_str(), 0);
  dir.writeFile("into/there before", 3);
  // The unprivileged user must be able to write here, or the copy would fail before making
  // anything.
  chown(dir.file("into").c_str(), 65534, 65534);

  const std::string answer = runUnprivileged([&] {
    // The folder's own times change with what was made and taken back.
    const auto before = entriesBelow(dir.file("into"));
    const FileOperationOutcome outcome = copy(dir.file("item"), dir.file("into/item"));
    const bool untouched = entriesBelow(dir.file("into")) == before;
    return std::string(strerrorname_np(outcome.errnum)) + (untouched ? " untouched" : " changed");
  });
  EXPECT_EQ(answer, "EACCES untouched");
}

namespace {

// Lets a copy walk `entriesBeforeStop` entries and folders, then asks it to
// stop, as a quit does while the copy runs.
class StopPartWay : public FolderTreeWalk::Visitor {
 public:
  StopPartWay(ItemTreeCopy& copy, std::atomic<bool>& abandon, int entriesBeforeStop)
      : copy_(copy), abandon_(abandon), left_(entriesBeforeStop) {}
  int entry(const FolderTreeWalk::Visit& visit) override {
    count();
    return copy_.entry(visit);
  }
  int enterFolder(const FolderTreeWalk::Visit& visit, int fd) override {
    count();
    return copy_.enterFolder(visit, fd);
  }
  // Leaving a folder is not counted, so a folder uses up one step, when it is entered.
  int leaveFolder(const FolderTreeWalk::Visit& visit, int fd) override { return copy_.leaveFolder(visit, fd); }

 private:
  void count() {
    // Compares before it decrements: with 0 the first visit raises the flag, with 5 five visits
    // pass and the sixth raises it. As counting comes before the call is handed on, the copy meets
    // the flag on that same visit. The counter then goes negative and the flag stays set.
    if (left_-- == 0) abandon_ = true;
  }
  ItemTreeCopy& copy_;
  std::atomic<bool>& abandon_;
  int left_;
};

}  // namespace

// A copy asked to stop fails at its next entry with ECANCELED, wherever it
// is in the tree, and taking it back leaves nothing of it; asked before it
// begins, the whole copy makes nothing.
TEST(ItemCopier, ACopyAskedToStopMakesNothingThatStays) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  SampleItemTree::addBulk(dir.file("item"));
  dir.makeDir("into");
  // The tree must give at least 13 counted visits, one more than the largest number here, or the
  // walk would end before the flag is raised.
  for (const int entriesBeforeStop : {0, 1, 5, 12}) {
    SCOPED_TRACE(entriesBeforeStop);
    std::atomic<bool> abandon{false};
    const int into = ::open(dir.file("into").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int parent = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(into, 0);
    ASSERT_GE(parent, 0);
    {
      // The inner block ends the copy's life before the two descriptors are closed, since it works
      // through the descriptor of the destination folder.
      ItemTreeCopy copy(into, "item", &abandon);
      StopPartWay stopping(copy, abandon, entriesBeforeStop);
      FolderTreeWalk walk;
      EXPECT_EQ(walk.walk(parent, "item", stopping), ECANCELED);
      // The walk only reports the failure; with the copy driven by hand, undoing it is a step of
      // its own.
      copy.takeBack();
    }
    ::close(into);
    ::close(parent);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("into")));
  }
  // The flag is already set when copyItem is called, so this covers the stop that comes before the
  // first entry.
  std::atomic<bool> abandoned{true};
  const FileOperationOutcome outcome =
      ItemCopier::copyItem(QByteArray::fromStdString(dir.file("item")), QByteArray::fromStdString(dir.file("into/item")),
                           &abandoned);
  EXPECT_EQ(outcome.errnum, ECANCELED);
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("into")));
}
