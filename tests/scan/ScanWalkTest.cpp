/*
 * Runs whole walks over real folders and compares the resulting trees with lstat, find and du.
 * Each test lays out its files first, scans them through the harness or by starting the model
 * directly, and then examines nodes, totals and notifications. The first groups deal with what is
 * counted and where, with order, odd paths and great depth; the later ones with stopping,
 * restarting, the biggest files list and the scanning observer. Nodes belong to the model's tree,
 * so a test keeps its model alive while it uses them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScanHarness.h"
#include "TempDir.h"
#include "foundation/SimpleObservableBoolean.h"
#include "scan/BiggestFilesController.h"
#include "scan/BiggestFilesTableHook.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemArena.h"
#include "scan/ItemTree.h"
#include "scan/ScanningInfoObserver.h"

namespace fs = std::filesystem;

namespace {

// st_blocks counts units of 512 bytes whatever the block size of the file system. lstat measures a
// link itself, not its target. On failure the zeroed struct makes the result 0, after the failure
// has been recorded.
int64_t allocatedBytes(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return static_cast<int64_t>(info.st_blocks) * 512;
}

// A folder holding one of each kind of entry a walk meets.
void buildMixedFixture(const TempDir& dir) {
  dir.writeFile("plain.bin", 20000);
  dir.writeFile("empty");
  // Sparse: 8 MB long, one block written.
  {
    int fd = ::open(dir.file("sparse.img").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // One byte at the last offset sets the length to 8 MB while everything before it stays a hole.
    ASSERT_EQ(pwrite(fd, "x", 1, 8 * 1024 * 1024 - 1), 1);
    ::close(fd);
  }
  dir.writeFile("target/inside.txt", 5000);
  fs::create_directory_symlink(dir.file("target"), dir.file("link-to-target"));
  dir.writeFile("links/original", 40000);
  ASSERT_EQ(::link(dir.file("links/original").c_str(), dir.file("links/second").c_str()), 0);
  dir.makeDir("elsewhere");
  // The third link lies in another folder, so counting the file once must work across folders and
  // not just within one.
  ASSERT_EQ(::link(dir.file("links/original").c_str(), dir.file("elsewhere/third").c_str()), 0);
  dir.writeFile(".hidden/secret", 3000);
  dir.writeFile("Tool.app/Contents/MacOS/tool", 70000);
  dir.writeFile("Tool.app/Contents/Info", 1000);
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
  dir.writeFile("line\nbreak", 4096);
  // The hyphen ends the hex escape; a following letter from a to f would be read as part of it.
  // The byte 0xe9 followed by a hyphen is not valid UTF-8.
  dir.writeFile("caf\xe9-latin1", 8192);
}

}  // namespace

TEST(ScanWalk, MixedFolderMatchesTheFileSystem) {
  TempDir dir;
  buildMixedFixture(dir);
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  ASSERT_EQ(recorder.finished, 1);
  auto nodes = nodesByPath(root);

  EXPECT_EQ(root->gettotalsize(), findOracle(dir.path()));
  // The total is kept up as folders are attached, while calctotalsize adds the tree up anew; a
  // difference would mean an update was lost or made twice.
  EXPECT_EQ(root->gettotalsize(), root->calctotalsize()) << "running totals agree with a full recomputation";

  // Sparse files count what they occupy and are ordinary files.
  ASSERT_TRUE(nodes.count("sparse.img"));
  // The file is 8 MB long, but its node must show the few blocks it occupies.
  EXPECT_EQ(nodes["sparse.img"]->gettotalsize(), allocatedBytes(dir.file("sparse.img")));
  EXPECT_FALSE(nodes["sparse.img"]->isCloudStored());
  EXPECT_FALSE(nodes["plain.bin"]->isCloudStored());

  // Links to folders, fifos: nothing.
  EXPECT_FALSE(nodes.count("link-to-target"));
  EXPECT_FALSE(nodes.count("pipe"));
  EXPECT_TRUE(nodes.count("target/inside.txt"));

  // Three links of one file count once.
  const int64_t linked = allocatedBytes(dir.file("links/original"));
  // The sum is compared because this test doesn't care which link holds the blocks; a later test
  // pins that down.
  int64_t counted = nodes["links/original"]->gettotalsize() + nodes["links/second"]->gettotalsize() +
                    nodes["elsewhere/third"]->gettotalsize();
  EXPECT_EQ(counted, linked);

  // Hidden folder; a folder named like another system's package is an
  // ordinary folder, its files nodes of their own.
  EXPECT_TRUE(nodes[".hidden"]->isHiddenFlag());
  EXPECT_TRUE(nodes[".hidden/secret"]->isTopHiddenFlag());
  FileSystemItem* tool = nodes["Tool.app"];
  ASSERT_TRUE(tool->isDir());
  EXPECT_FALSE(tool->isPack());
  for (const char* inside : {"Tool.app/Contents", "Tool.app/Contents/MacOS", "Tool.app/Contents/MacOS/tool",
                             "Tool.app/Contents/Info"}) {
    ASSERT_TRUE(nodes.count(inside)) << inside;
    // find takes a plain file as its starting point too, so one oracle serves the folders and the
    // files in this list.
    EXPECT_EQ(nodes[inside]->gettotalsize(), findOracle(dir.file(inside))) << inside;
  }
  EXPECT_EQ(tool->gettotalsize(), findOracle(dir.file("Tool.app")));

  // Names stay the raw bytes they are.
  ASSERT_TRUE(nodes.count("line\nbreak"));
  ASSERT_TRUE(nodes.count("caf\xe9-latin1"));
  // The path must come back byte for byte; a detour through decoded text would replace the invalid
  // byte.
  EXPECT_EQ(nodes["caf\xe9-latin1"]->fullPath(), QByteArray::fromStdString(dir.file("caf\xe9-latin1")));
}

// No links here, so du counts exactly what the tree must: every file and
// folder, the start folder too, each hard-linked file once.
TEST(ScanWalk, FolderScanEqualsDuToTheByteAndStaysSoThroughRemovals) {
  TempDir dir;
  dir.writeFile("docs/a.txt", 5000);
  dir.writeFile("docs/deeper/b.bin", 70000);
  dir.makeDir("empty/one/two/three");
  dir.makeDir("empty/sibling");
  dir.writeFile("linked/original", 40000);
  ASSERT_EQ(::link(dir.file("linked/original").c_str(), dir.file("linked/second").c_str()), 0);
  ASSERT_EQ(::link(dir.file("linked/original").c_str(), dir.file("docs/third").c_str()), 0);
  dir.writeFile("Tool.app/Contents/MacOS/tool", 9000);
  // Enough entries that the folder itself needs more than one block.
  for (int index = 0; index < 400; ++index) dir.writeFile("many/entry-with-a-long-name-" + std::to_string(index));
  // Without this the test could pass even if every folder were counted as a single block.
  ASSERT_GT(allocatedBytes(dir.file("many")), 4096);

  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  ASSERT_EQ(recorder.finished, 1);
  EXPECT_EQ(root->gettotalsize(), duOracle(dir.path()));
  // The final progress post and the finished tree must tell the same size.
  EXPECT_EQ(recorder.progress.back(), root->gettotalsize());
  EXPECT_EQ(root->calctotalsize(), duOracle(dir.path())) << "a full recomputation agrees";
  auto nodes = nodesByPath(root);
  // Folders without hard links: which link of a file is counted depends on
  // which walker meets it first.
  for (const char* folder : {"docs/deeper", "empty", "empty/one/two/three", "many", "Tool.app"}) {
    EXPECT_EQ(nodes[folder]->gettotalsize(), duOracle(dir.file(folder))) << folder;
  }

  // A removal takes the folder's own blocks out with it.
  for (const char* gone : {"many", "empty/one"}) {
    FileSystemItem* node = nodes[gone];
    // The node is taken out of the tree first and the folder off the disk second; du is asked
    // after both, when the two should agree again.
    node->getParent()->removeChildAndRecalc(node);
    fs::remove_all(dir.file(gone));
    EXPECT_EQ(root->gettotalsize(), duOracle(dir.path())) << gone;
  }
  // Repeated after the removals, to show that the subtractions left the stored sizes consistent at
  // every level.
  EXPECT_EQ(root->calctotalsize(), duOracle(dir.path()));
}

// A file linked from several folders counts at one link, the one whose path
// sorts first, in every scan of the unchanged tree: the same folders hold
// the same sizes each time, whichever walker meets which link first. A file
// at the top is met before anything below it, so a first-come rule would
// give it to the top whatever sorts first.
TEST(ScanWalk, AFileLinkedFromSeveralFoldersCountsAtTheSameLinkInEveryScan) {
  struct Case {
    const char* name;
    // The links of one file; the first is written, the others linked to it.
    std::vector<std::string> links;
    // The link holding the file's blocks.
    std::string holder;
  };
  // Paths compare as text, so depth plays no part: m/deep/er/f comes before n/f and z/f. Capitals
  // sort before small letters, which puts Tool.app before z, and A before Tool.app. In every case
  // but the last two the link written first is also not the holder for a different reason of
  // position, so neither creation order nor depth can explain a pass.
  const Case cases[] = {
      {"at the top and in a folder below", {"z-top", "a/inner"}, "a/inner"},
      {"in two sibling folders, the later one first", {"b/same", "a/same"}, "a/same"},
      {"deep before shallow", {"z/f", "m/deep/er/f", "n/f"}, "m/deep/er/f"},
      {"in a folder named like a package and a folder after it", {"z/tool", "Tool.app/Contents/tool"}, "Tool.app/Contents/tool"},
      {"in a folder before one named like a package", {"Tool.app/Contents/tool", "A/tool"}, "A/tool"},
      {"side by side in one folder", {"a/second", "a/first"}, "a/first"},
  };
  // Which walker meets a link first depends on timing, so a single scan could come out right by
  // luck.
  constexpr int kScans = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.writeFile(c.links.front(), 40000);
    for (size_t index = 1; index < c.links.size(); ++index) {
      fs::create_directories(fs::path(dir.file(c.links[index])).parent_path());
      // Hard links share one inode, so the blocks measured below are the same whichever link is
      // asked.
      ASSERT_EQ(::link(dir.file(c.links.front()).c_str(), dir.file(c.links[index]).c_str()), 0);
    }
    // Folders holding plain files too, read by other walkers meanwhile.
    for (const char* folder : {"a", "b", "m", "n", "z"}) {
      // The plain names never equal a link's name, so the linked file is not overwritten.
      for (int index = 0; index < 50; ++index) dir.writeFile(std::string(folder) + "/plain-" + std::to_string(index), 100);
    }
    const int64_t blocks = allocatedBytes(dir.file(c.links.front()));

    std::map<std::string, int64_t> firstSizes;
    for (int scan = 0; scan < kScans; ++scan) {
      SCOPED_TRACE("scan " + std::to_string(scan + 1));
      auto model = makeModel();
      ScanRecorder recorder;
      FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
      ASSERT_EQ(recorder.finished, 1);
      EXPECT_EQ(root->gettotalsize(), duOracle(dir.path()));
      EXPECT_EQ(root->gettotalsize(), root->calctotalsize()) << "running totals agree with a full recomputation";
      std::map<std::string, int64_t> sizes;
      // Sizes are copied out under their paths, because each scan's nodes go away with its model
      // and their addresses can't be compared between scans.
      for (const auto& [path, node] : nodesByPath(root)) sizes[path] = node->gettotalsize();
      for (const std::string& link : c.links) {
        ASSERT_TRUE(sizes.count(link)) << link;
        // The other links keep their nodes, with size 0.
        EXPECT_EQ(sizes[link], link == c.holder ? blocks : 0) << link;
      }
      if (sizes.count("Tool.app")) {
        const bool holdsTheFile = c.holder.starts_with("Tool.app/");
        // du started inside Tool.app always meets the file there and counts it. When the holder is
        // A/tool, the scan has the blocks under A, so they are taken off du's figure: for 40000
        // bytes in 4096-byte blocks, 40960.
        EXPECT_EQ(sizes["Tool.app"], duOracle(dir.file("Tool.app")) - (holdsTheFile ? 0 : blocks));
      }
      if (scan == 0) {
        firstSizes = sizes;
      } else {
        // Compares every path and size, so a change in any folder shows, not just one at the
        // links.
        EXPECT_EQ(sizes, firstSizes);
      }
    }
  }
}

// Disk images made the usual way are sparse; they are ordinary files, never
// taken for files kept elsewhere (which would lock them as taking no space).
TEST(ScanWalk, SparseImagesAreOrdinaryFiles) {
  TempDir dir;
  // hollow.img has no data at all, and tail.img has a single byte at offset 1000000; conv=notrunc
  // keeps dd from cutting the file off there. full.bin is the contrast, its zeros really written.
  // The path stands in single quotes inside a double-quoted command, so it must contain neither
  // kind.
  const std::string script = "cd '" + dir.path() +
                             "' && truncate -s 2G hollow.img && truncate -s 64M tail.img &&"
                             " printf x | dd of=tail.img bs=1 seek=1000000 conv=notrunc status=none &&"
                             " head -c 50000 /dev/zero > full.bin";
  ASSERT_EQ(std::system(("/bin/bash -c \"" + script + "\"").c_str()), 0);
  // At least nine tenths of the length must be holes; a file system that filled them in would make
  // the test meaningless.
  ASSERT_LT(allocatedBytes(dir.file("tail.img")) * 10, 64 * 1024 * 1024) << "the image must be sparse";

  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  ASSERT_EQ(recorder.finished, 1);
  auto nodes = nodesByPath(root);
  for (const char* name : {"hollow.img", "tail.img", "full.bin"}) {
    ASSERT_TRUE(nodes.count(name)) << name;
    EXPECT_FALSE(nodes[name]->isCloudStored()) << name;
    EXPECT_EQ(nodes[name]->gettotalsize(), allocatedBytes(dir.file(name))) << name;
  }
}

TEST(ScanWalk, ChildrenEndSortedLargestFirstWithNumbersByValue) {
  TempDir dir;
  dir.writeFile("small", 4096);
  dir.writeFile("f10", 8192);
  dir.writeFile("f2", 8192);
  dir.writeFile("big/a", 64 * 1024);
  dir.writeFile("middle", 16384);
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  std::vector<std::string> order;
  for (FileSystemItem* child : root->childrenArray()) order.emplace_back(child->relativePathBytes());
  // f2 and f10 have the same size, so the name decides, and its digits compare as numbers: 2 comes
  // before 10, where plain text order would put f10 first. The folder big leads through the 64 KB
  // file inside it.
  EXPECT_EQ(order, (std::vector<std::string>{"big", "middle", "f2", "f10", "small"}));
  EXPECT_TRUE(root->isSorted());
}

// More folders than one thread sorts alone: every folder ends in size order.
TEST(ScanWalk, EveryFolderOfAWideTreeEndsSorted) {
  TempDir dir;
  for (int folder = 0; folder < 1200; ++folder) {
    const std::string name = "d" + std::to_string(folder);
    dir.writeFile(name + "/small", 4096);
    // Large files take 2, 3 or 4 units of 4096 bytes in turn, so the top level has real sorting to
    // do and many ties to break.
    dir.writeFile(name + "/large", 4096 * (2 + folder % 3));
    dir.writeFile(name + "/inner/x", 4096);
  }
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  ASSERT_EQ(root->numberOfChildren(), 1200);
  std::vector<const FolderSystemItem*> pending{root};
  int folders = 0;
  while (!pending.empty()) {
    const FolderSystemItem* folder = pending.back();
    pending.pop_back();
    ++folders;
    EXPECT_TRUE(folder->isSorted()) << folder->fullPath().constData();
    // The flag alone would only show that sorting was claimed; this checks the order itself, with
    // the comparison the tree uses.
    EXPECT_TRUE(std::is_sorted(folder->childrenArray().begin(), folder->childrenArray().end(),
                               FolderSystemItem::comesBefore))
        << folder->fullPath().constData();
    for (FileSystemItem* child : folder->childrenArray()) {
      if (child->isDir()) pending.push_back(static_cast<const FolderSystemItem*>(child));
    }
  }
  // The root, 1200 folders and the inner folder in each make 2401, which proves that the loop
  // reached them all.
  EXPECT_EQ(folders, 1 + 2 * 1200);
  // A folder with a 16384-byte file comes first at the top, and inside it that file outweighs the
  // inner folder.
  EXPECT_EQ(std::string(root->childAtIndex(0)->childAtIndex(0)->relativePathBytes()), "large");
}

// A scanned folder's children came in one piece from its walker; edits
// afterwards still add, rename and remove children one by one.
TEST(ScanWalk, ScannedChildrenCanBeEditedAfterTheWalk) {
  TempDir dir;
  for (const char* name : {"a", "b", "c"}) dir.writeFile(std::string("sub/") + name, 4096);
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  auto* sub = static_cast<FolderSystemItem*>(root->childAtIndex(0));
  ASSERT_EQ(sub->numberOfChildren(), 3);
  // New nodes come from the arena of the tree they join, so they live as long as the nodes around
  // them.
  ItemArena& arena = root->tree()->mainArena();
  for (int added = 0; added < 20; ++added) {
    // The sizes run from 8192 to 8211, each different and all above the scanned 4096-byte files,
    // so the resulting order is certain.
    sub->insertChildSorting(FileSystemItem::initWithPathSizeNoParent(arena, "new" + std::to_string(added), sub,
                                                                     8192 + added, 0, false, false));
  }
  FileSystemItem* b = nullptr;
  for (FileSystemItem* child : sub->childrenArray()) {
    if (child->relativePathBytes() == "b") b = child;
  }
  ASSERT_NE(b, nullptr);
  // The new name is longer than the old one, so it can't simply be written over it. The node's
  // address must stay the same, as the parent still refers to it.
  b->updatePath("renamed-to-a-much-longer-name");
  sub->removeChildAndRecalc(sub->childAtIndex(0));
  // 3 scanned and 20 added make 23. The first child, new19 with 8211 bytes, is removed, which
  // leaves 22 with new18 in front.
  ASSERT_EQ(sub->numberOfChildren(), 22);
  EXPECT_EQ(std::string(sub->childAtIndex(0)->relativePathBytes()), "new18");
  EXPECT_TRUE(sub->containsObject(b));
  // The path is expected to follow the rename without another scan.
  EXPECT_EQ(b->fullPath(), QByteArray::fromStdString(dir.path() + "/sub/renamed-to-a-much-longer-name"));
}

TEST(ScanWalk, StartPathThatIsNotUtf8ScansLikeAnyOther) {
  TempDir dir;
  // The bytes 0xff and 0xfe never occur in UTF-8, so any decoding on the way to the file system
  // would lose the folder.
  const std::string odd = "\xff\xfe-folder";
  dir.writeFile(odd + "/inner/file", 12288);
  auto model = makeModel();
  ScanRecorder recorder;
  const QByteArray start = QByteArray::fromStdString(dir.file(odd));
  FolderSystemItem* root = scanToEnd(*model, start, recorder);
  EXPECT_EQ(recorder.finished, 1);
  EXPECT_EQ(root->fullPath(), start);
  EXPECT_EQ(root->gettotalsize(), findOracle(dir.file(odd)));
  // Rules out that both sides agree merely because neither found anything.
  EXPECT_GT(root->gettotalsize(), 0);
}

// Denied is kept for missing permission. A path that doesn't exist, or that is a file, fails for
// another reason: the root is marked partly read, the denied list stays empty, and the walk still
// ends with a normal finish.
TEST(ScanWalk, UnopenableStartPathIsPartlyReadNotDenied) {
  TempDir dir;
  dir.writeFile("a-file", 100);
  struct Case {
    std::string path;
  } cases[] = {{dir.file("missing")}, {dir.file("a-file")}};
  for (const Case& c : cases) {
    auto model = makeModel();
    ScanRecorder recorder;
    FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(c.path), recorder);
    EXPECT_EQ(recorder.finished, 1) << c.path;
    EXPECT_TRUE(root->isPartlyRead()) << c.path;
    EXPECT_FALSE(root->accessDenied()) << c.path;
    EXPECT_TRUE(model->foldersWithDenied().empty()) << c.path;
  }
}

TEST(ScanWalk, StartFolderGivenAsALinkIsReadWhereItLeadsAndKeepsTheGivenPath) {
  TempDir dir;
  dir.writeFile("target/file.bin", 20000);
  dir.writeFile("target/sub/inner.bin", 5000);
  dir.writeFile("outside/big.bin", 300000);
  // Links met inside the walk lead out of the tree and back into it.
  fs::create_directory_symlink(dir.file("outside"), dir.file("target/to-outside"));
  // This link leads back to a folder above it; a walk that followed it would go round in a circle.
  fs::create_directory_symlink(dir.file("target"), dir.file("target/sub/to-target"));
  fs::create_directory_symlink(dir.file("target"), dir.file("start"));
  // A link to a link, so the start path needs two steps to reach the folder.
  fs::create_directory_symlink(dir.file("start"), dir.file("start-of-start"));

  // Two folders and two files, without the links or anything under outside. The sum is built from
  // lstat on the real target, since find started at a link would not follow it.
  const int64_t targetBytes = allocatedBytes(dir.file("target")) + allocatedBytes(dir.file("target/file.bin")) +
                              allocatedBytes(dir.file("target/sub")) + allocatedBytes(dir.file("target/sub/inner.bin"));
  ASSERT_EQ(findOracle(dir.file("target")), targetBytes);
  for (const char* given : {"start", "start-of-start"}) {
    SCOPED_TRACE(given);
    auto model = makeModel();
    ScanRecorder recorder;
    const QByteArray start = QByteArray::fromStdString(dir.file(given));
    FolderSystemItem* root = scanToEnd(*model, start, recorder);
    ASSERT_EQ(recorder.finished, 1);
    EXPECT_EQ(root->fullPath(), start) << "the path the user gave";
    EXPECT_FALSE(root->isPartlyRead());
    EXPECT_EQ(root->gettotalsize(), targetBytes);
    auto nodes = nodesByPath(root);
    ASSERT_TRUE(nodes.count("sub/inner.bin"));
    // Paths of nodes are built on the given start path too, not on the folder it leads to.
    EXPECT_EQ(nodes["sub/inner.bin"]->fullPath(),
              QByteArray::fromStdString(dir.file(std::string(given) + "/sub/inner.bin")));
    EXPECT_FALSE(nodes.count("to-outside"));
    EXPECT_FALSE(nodes.count("sub/to-target"));
  }
}

namespace {

constexpr int kDeepLevels = 1500;  // 7 bytes a level: far past PATH_MAX

// Each level is made and opened relative to its parent's descriptor, so no call is ever given a
// path beyond the base. The parent is closed as soon as the child is open, which keeps the number
// of open descriptors constant at any depth.
void makeDeepChain(const std::string& base) {
  int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int level = 0; level < kDeepLevels; ++level) {
    ASSERT_EQ(mkdirat(fd, "level_", 0755), 0);
    int next = openat(fd, "level_", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(next, 0);
    fd = next;
  }
  int file = openat(fd, "bottom.bin", O_WRONLY | O_CREAT, 0644);
  std::string data(50000, 'd');
  ASSERT_EQ(write(file, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  ::close(file);
  ::close(fd);
}

// Removes the chain bottom-up through descriptors (paths are too long).
void removeDeepChain(const std::string& base) {
  // One descriptor per level stays open on the way down, because removing a folder needs its
  // parent's descriptor on the way back up.
  std::vector<int> fds{::open(base.c_str(), O_RDONLY | O_DIRECTORY)};
  for (int level = 0; level < kDeepLevels; ++level) {
    int next = openat(fds.back(), "level_", O_RDONLY | O_DIRECTORY);
    if (next < 0) break;
    fds.push_back(next);
  }
  unlinkat(fds.back(), "bottom.bin", 0);
  // A folder must be empty to be removed, so the deepest goes first. The loop stops above index 0:
  // the base folder itself stays.
  for (size_t index = fds.size() - 1; index > 0; --index) {
    ::close(fds[index]);
    unlinkat(fds[index - 1], "level_", AT_REMOVEDIR);
  }
  ::close(fds.front());
}

}  // namespace

TEST(ScanWalk, TreeDeeperThanPathMaxIsReadToTheBottom) {
  TempDir dir;
  dir.makeDir("deep");
  makeDeepChain(dir.file("deep"));
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.file("deep")), recorder);
  EXPECT_EQ(recorder.finished, 1);
  // 1500 nested folders and the file at the bottom.
  EXPECT_EQ(root->getChildDepth(), kDeepLevels + 1);
  EXPECT_GE(root->gettotalsize(), 50000);
  // Every level has exactly one child, so following the first child leads to the bottom.
  const FileSystemItem* node = root;
  while (node->numberOfChildren() > 0) node = node->childAtIndex(0);
  EXPECT_EQ(node->relativePathBytes(), "bottom.bin");
  // 1500 levels of 7 bytes make 10500, so the tree can name a file whose full path the system
  // would refuse in a single call.
  EXPECT_GT(node->fullPath().size(), 4096);
  EXPECT_FALSE(node->getParent()->isPartlyRead());
  // The checks since the scan don't abort the test, so this is reached even when they fail, while
  // the TempDir still exists.
  removeDeepChain(dir.file("deep"));
}

TEST(ScanWalk, NotificationsAreProgressThenExactlyOneFinish) {
  TempDir dir;
  for (int folder = 0; folder < 20; ++folder) {
    for (int file = 0; file < 40; ++file) {
      dir.writeFile("f" + std::to_string(folder) + "/" + std::to_string(file), 4096);
    }
  }
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  processEventsFor(50);  // nothing may follow the end
  // At least one progress post has to come before the finish, even for a small tree.
  ASSERT_GE(recorder.names.size(), 2u);
  EXPECT_EQ(recorder.names.back(), "finish");
  EXPECT_EQ(recorder.finished, 1);
  EXPECT_EQ(recorder.cancelled, 0);
  for (size_t index = 0; index + 1 < recorder.names.size(); ++index) EXPECT_EQ(recorder.names[index], "progress");
  // Counted sizes only grow, and the last one is the root's total.
  for (size_t index = 1; index < recorder.progress.size(); ++index) {
    EXPECT_GE(recorder.progress[index], recorder.progress[index - 1]);
  }
  // No bytes may be added after the last post, or a display fed by these posts would end on an old
  // size.
  EXPECT_EQ(recorder.progress.back(), root->gettotalsize());
  EXPECT_EQ(root->gettotalsize(), findOracle(dir.path()));
}

namespace {

// Files 0, 7, 14 and so on get four bytes and the rest stay empty, so there are many entries to
// read but little to write: 150 files in a folder mean 22 with data.
void buildWideTree(const TempDir& dir, int folders, int filesEach) {
  for (int folder = 0; folder < folders; ++folder) {
    std::string name = "dir" + std::to_string(folder);
    dir.makeDir(name);
    for (int file = 0; file < filesEach; ++file) {
      int fd = ::open(dir.file(name + "/" + std::to_string(file)).c_str(), O_WRONLY | O_CREAT, 0644);
      if (file % 7 == 0) (void)!write(fd, "data", 4);
      ::close(fd);
    }
  }
}

}  // namespace

TEST(ScanWalkStop, StopInTheMiddleEndsWithOneCancelAndNoThreadLeft) {
  TempDir dir;
  buildWideTree(dir, 200, 150);
  auto model = makeModel();
  ScanRecorder recorder;
  // Taken before the walk starts, so that any walker thread still running at the end shows as a
  // difference.
  const int threadsBefore = threadCount();
  bool stopped = false;
  NotificationObserverScope stopper;
  // The stop comes from inside a progress notification, which proves that the walk was under way
  // and that the model can be stopped while it is posting. The flag limits this to the first post.
  stopper.observe("HLUpdateProgressNotification", [&](const Notification&) {
    if (!stopped) {
      stopped = true;
      model->StopWalking();
      // The start path is cleared as soon as the stop is asked for; the cancel notification
      // arrives later, through the event loop.
      EXPECT_FALSE(model->startPath().has_value());
      model->StopWalking();  // a second stop does nothing
    }
  });
  FolderSystemItem* root = model->StartWalkWithPath(QByteArray::fromStdString(dir.path()), 0, nullptr);
  ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() > 0; }, 60000));
  processEventsFor(50);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(recorder.cancelled, 1);
  EXPECT_EQ(recorder.finished, 0);
  EXPECT_EQ(recorder.names.back(), "cancel");
  EXPECT_EQ(threadCount(), threadsBefore);
  // What was read is attached and adds up; a folder root gets no entries.
  EXPECT_EQ(root->gettotalsize(), root->calctotalsize());
  // Only an upper bound can be given, since how far the walkers got depends on timing.
  EXPECT_LE(root->gettotalsize(), findOracle(dir.path()));
  for (FileSystemItem* child : root->childrenArray()) EXPECT_FALSE(child->isUnscanned());
}

TEST(ScanWalkStop, SecondWalkStartedWhileTheFirstClosesGetsAllItsFiles) {
  TempDir first;
  buildWideTree(first, 100, 100);
  TempDir second;
  buildWideTree(second, 30, 60);
  auto model = makeModel();
  ScanRecorder recorder;
  std::vector<std::string> endsSeen;
  model->StartWalkWithPath(QByteArray::fromStdString(first.path()), 0, nullptr);
  // Waits for a first post, so that the first walk is really running when the second replaces it.
  processEventsUntil([&] { return !recorder.progress.empty(); });
  // No stop is called in between: starting again ends the running walk, and the new start path
  // holds at once, before the old walk has reported its cancel.
  FolderSystemItem* root = model->StartWalkWithPath(QByteArray::fromStdString(second.path()), 0, nullptr);
  EXPECT_EQ(model->startPath(), QByteArray::fromStdString(second.path()));
  ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() >= 2; }, 60000));
  processEventsFor(50);
  std::vector<std::string> ends;
  for (const auto& name : recorder.names) {
    if (name != "progress") ends.push_back(name);
  }
  // One cancel for the first walk and one finish for the second, in that order; the recorder sees
  // both because they come from the same model.
  EXPECT_EQ(ends, (std::vector<std::string>{"cancel", "finish"}));
  EXPECT_EQ(model->getRootItem(), root);
  // Nothing read for the first walk may end up in the second tree, and nothing of the second may
  // be lost with the first.
  EXPECT_EQ(root->gettotalsize(), findOracle(second.path()));
  EXPECT_EQ(recorder.progress.back(), root->gettotalsize());
}

TEST(ScanWalkStop, StopRightAfterStartAndModelGoingAwayMidWalk) {
  TempDir dir;
  buildWideTree(dir, 50, 50);
  {
    auto model = makeModel();
    ScanRecorder recorder;
    model->StartWalkWithPath(QByteArray::fromStdString(dir.path()), 0, nullptr);
    // Stopped before any event has been processed; the cancel must still be posted, exactly once.
    model->StopWalking();
    ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() > 0; }));
    EXPECT_EQ(recorder.cancelled, 1);
  }
  // Counted again after the first model is gone, so its threads don't enter the comparison.
  const int threadsBefore = threadCount();
  // A weak reference watches the tree without keeping it alive.
  std::weak_ptr<ItemTree> tree;
  {
    // Declared before the model, so it is still listening while the model is torn down.
    ScanRecorder recorder;
    auto model = makeModel();
    model->StartWalkWithPath(QByteArray::fromStdString(dir.path()), 0, nullptr);
    tree = model->resultTree();
    model.reset();  // stops the walk and waits for its threads
    processEventsFor(50);
    EXPECT_EQ(recorder.ends(), 0) << "a model that went away posts nothing";
  }
  // Once the model is gone nothing may hold the tree, neither a walker nor an event still waiting
  // in the queue.
  EXPECT_TRUE(tree.expired());
  EXPECT_EQ(threadCount(), threadsBefore);
}

namespace {

// A table hook that is always on screen and counts its reloads.
class CountingTable : public BiggestFilesTableHook {
 public:
  bool isViewInWindow() const override { return true; }
  void reloadDuringScan() override { ++reloads; }
  int reloads = 0;
};

}  // namespace

// Folders named like another system's packages are folders: their files
// are candidates like any other, never the folder as one leaf.
TEST(ScanWalkBiggestFiles, CandidatesAreTheHundredLargestFilesThoseInFoldersNamedLikePackagesToo) {
  TempDir dir;
  for (int index = 0; index < 150; ++index) {
    dir.writeFile("files" + std::to_string(index % 5) + "/f" + std::to_string(index), 4096 * (index + 1));
  }
  dir.writeFile("Huge.bundle/Contents/a", 1024 * 1024 + 4096);
  dir.writeFile("proj.app/sub/b", 1024 * 1024);
  auto model = makeModel();
  ScanRecorder recorder;
  auto controller = BiggestFilesController::create();
  auto table = std::make_shared<CountingTable>();
  controller->setTableHook(table);
  const QByteArray start = QByteArray::fromStdString(dir.path());
  FolderSystemItem* root = model->StartWalkWithPath(start, 0, controller);
  // The controller goes to the walk first and learns the root afterwards, as the root exists only
  // once the walk is started. Both calls come before any event is processed, so no progress post
  // can arrive ahead of them.
  controller->InitScanning(root);
  controller->setDisplayRoot(root);
  ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() > 0; }, 60000));
  processEventsFor(20);

  const auto& list = controller->scanningFiles();
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[0]->fullPath(), QByteArray::fromStdString(dir.file("Huge.bundle/Contents/a")));
  EXPECT_EQ(list[1]->fullPath(), QByteArray::fromStdString(dir.file("proj.app/sub/b")));
  for (size_t index = 1; index < list.size(); ++index) {
    EXPECT_GE(list[index - 1]->gettotalsize(), list[index]->gettotalsize());
    EXPECT_FALSE(list[index]->isDir());
  }
  EXPECT_FALSE(list.front()->isDir());
  EXPECT_EQ(list.back()->relativePathBytes(), "f52") << "the 98 largest other files follow";
  // The list the finished tree fills for the window is the same.
  std::vector<FileSystemItem*> filled;
  root->fillBiggestFilesArray(filled);
  // Compares node addresses in order, so the list gathered during the scan must match the finished
  // tree in its ties as well.
  EXPECT_EQ(filled, list);
  // With the list full, this value equals the size of its smallest file.
  EXPECT_EQ(controller->getPorogforScan(), list.back()->gettotalsize());
  EXPECT_GE(table->reloads, 1);

  // Refreshes are coalesced: one pending at a time.
  const int before = table->reloads;
  controller->tryUpdateTableByScanning();
  controller->tryUpdateTableByScanning();
  processEventsFor(20);
  // Two requests before the event loop runs must lead to a single reload.
  EXPECT_EQ(table->reloads, before + 1);
}

namespace {

class RecordingObserver : public ScanningInfoObserver {
 public:
  // Keeps every call in order as well as the latest path, and turns the observable on for a path
  // and off for none, so a test can check both the history and the current state.
  void setScanningPath(const std::optional<QByteArray>& path) override {
    paths.push_back(path);
    current = path;
    scanning->setValue(path.has_value());
  }
  const std::optional<QByteArray>& scanningPath() const override { return current; }
  std::shared_ptr<ObservableBoolean> isScanning() const override { return scanning; }
  ScanningStateObserverState state() const override { return ScanningStateObserverState::notScanning; }
  void add(const std::shared_ptr<ScanningStateObserverListener>&) override {}
  void remove(const ScanningStateObserverListener*) override {}
  std::vector<std::optional<QByteArray>> paths;
  std::optional<QByteArray> current;
  std::shared_ptr<SimpleObservableBoolean> scanning = std::make_shared<SimpleObservableBoolean>(false);
};

}  // namespace

TEST(ScanWalkStop, ObserverIsToldTheScanningPathAndItsEnd) {
  TempDir dir;
  buildWideTree(dir, 10, 10);
  auto observer = std::make_shared<RecordingObserver>();
  auto model = makeModel();
  // The model must answer this even before it has been given an observer.
  EXPECT_FALSE(model->isScanning()->value());
  // Set before the walk starts, or the start path would not be recorded.
  model->setScanningInfoObserver(observer);
  ScanRecorder recorder;
  const QByteArray start = QByteArray::fromStdString(dir.path());
  model->StartWalkWithPath(start, 0, nullptr);
  EXPECT_TRUE(model->isScanning()->value());
  model->StopWalking();
  // Scanning counts as over from the moment of the stop, before the cancel notification has
  // arrived.
  EXPECT_FALSE(model->isScanning()->value());
  ASSERT_TRUE(processEventsUntil([&] { return recorder.ends() > 0; }));
  // Exactly two calls: the path at the start and none at the stop. The cancel that follows must
  // not report the end a second time.
  EXPECT_EQ(observer->paths, (std::vector<std::optional<QByteArray>>{start, std::nullopt}));
}
