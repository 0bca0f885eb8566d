/*
 * Checks how a scan treats folders its user may not read. Root could read them regardless of mode
 * bits, so fixture and scan run together in an unprivileged new process. That process hands back a
 * string of problems, and the test expects it to be empty; one run can therefore report several
 * failures at once. The cases cover denied folders inside the tree, a denied start folder, and the
 * marks that folders above a denied one carry.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QStringList>

#include <algorithm>
#include <sstream>
#include <string>

#include "NewTestRun.h"
#include "ScanHarness.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"

namespace {

// open/file can be read; locked/ cannot be opened; listable/ can be listed
// but not looked into, by the user who made them and scans them.
void buildFixture(const TempDir& dir) {
  // The files are written first, because nothing can be created in a folder once its write and
  // search bits are gone.
  dir.writeFile("open/file", 8192);
  dir.writeFile("locked/secret", 8192);
  dir.writeFile("listable/inside", 8192);
  chmod(dir.path().c_str(), 0755);
  chmod(dir.file("open").c_str(), 0755);
  chmod(dir.file("locked").c_str(), 0);
  // Read without search permission: the names can be listed, but lstat on an entry fails.
  chmod(dir.file("listable").c_str(), 0444);
}

// Scans the fixture and describes every way the result is wrong.
std::string scanAndDescribeProblems(const TempDir& dir) {
  // Problems are collected rather than asserted, so that one fault doesn't hide the next; each
  // adds a phrase, and an empty string means the scan was right.
  std::ostringstream problems;
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  if (recorder.finished != 1) problems << "walk did not finish once; ";
  auto nodes = nodesByPath(root);
  for (const char* name : {"locked", "listable"}) {
    // The map's operator[] yields null for a path with no node, which is tested before the node is
    // used.
    FileSystemItem* node = nodes[name];
    if (!node) {
      problems << name << " missing; ";
      continue;
    }
    if (!node->accessDenied()) problems << name << " not denied; ";
    if (node->numberOfChildren() != 0) problems << name << " has children; ";
    const auto denied = model->foldersWithDenied();
    if (std::find(denied.begin(), denied.end(), QByteArray::fromStdString(dir.file(name))) == denied.end()) {
      problems << name << " not in the denied list; ";
    }
  }
  if (!nodes.count("open/file")) problems << "open/file missing; ";
  // A denied child must not mark its parent: the root itself was read completely.
  if (root->accessDenied() || root->isPartlyRead()) problems << "root marked; ";
  // What can be seen: the file that can be read, and every folder's own
  // blocks, the unreadable ones' too (their entries stat from outside).
  int64_t visible = 0;
  // locked/secret and listable/inside are left out of the sum. With 4096-byte blocks and one block
  // per folder, that is four folders and one 8192-byte file: 4 * 4096 + 8192 = 24576.
  for (const std::string& path : {dir.path(), dir.file("open"), dir.file("open/file"), dir.file("locked"),
                                  dir.file("listable")}) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) visible += static_cast<int64_t>(info.st_blocks) * 512;
  }
  if (root->gettotalsize() != visible) {
    problems << "total " << root->gettotalsize() << " is not the " << visible << " bytes that can be seen; ";
  }
  return problems.str();
}

}  // namespace

TEST(ScanPermissions, DeniedFoldersAreMarkedListedAndTheWalkGoesOn) {
  // The scan starts walker threads: a new run rather than a forked copy.
  EXPECT_EQ(runUnprivilegedInNewProcess([] {
              TempDir dir;
              buildFixture(dir);
              return scanAndDescribeProblems(dir);
            }),
            "");
}

// The start folder has no parent whose listing could report it, so the walk must mark it itself.
// It must be denied and not partly read, appear as the single entry of the denied list, and the
// walk must still end with a finish.
TEST(ScanPermissions, AStartFolderThatCannotBeOpenedIsMarkedDeniedAndListed) {
  const std::string problems = runUnprivilegedInNewProcess([] {
    TempDir dir;
    dir.writeFile("locked/secret", 8192);
    chmod(dir.file("locked").c_str(), 0);
    std::ostringstream found;
    auto model = makeModel();
    ScanRecorder recorder;
    const QByteArray start = QByteArray::fromStdString(dir.file("locked"));
    FolderSystemItem* root = scanToEnd(*model, start, recorder);
    if (recorder.finished != 1) found << "walk did not finish once; ";
    if (!root->accessDenied()) found << "start folder not denied; ";
    if (root->isPartlyRead()) found << "start folder marked partly read; ";
    if (root->numberOfChildren() != 0) found << "children found; ";
    if (model->foldersWithDenied() != std::vector<QByteArray>{start}) found << "start folder not listed; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// The mark goes up the chain of parents and not sideways: deep/inner, deep and the root hold the
// unread folder, while deep/side and plain leave nothing out.
TEST(ScanPermissions, FoldersAboveAnUnreadOneKnowTheirSizeLeavesItOut) {
  const std::string problems = runUnprivilegedInNewProcess([] {
    TempDir dir;
    dir.writeFile("deep/inner/locked/secret", 8192);
    dir.writeFile("deep/side/file", 8192);
    dir.writeFile("plain/file", 8192);
    chmod(dir.file("deep/inner/locked").c_str(), 0);
    std::ostringstream found;
    auto model = makeModel();
    ScanRecorder recorder;
    FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
    auto nodes = nodesByPath(root);
    for (const char* name : {"deep", "deep/inner"}) {
      if (!nodes[name] || !nodes[name]->holdsUnreadFolder()) found << name << " does not hold the unread folder; ";
    }
    if (!root->holdsUnreadFolder()) found << "the start folder does not hold it; ";
    for (const char* name : {"plain", "deep/side", "deep/side/file"}) {
      if (!nodes[name] || nodes[name]->leavesOutUnread()) found << name << " leaves something out; ";
    }
    FileSystemItem* locked = nodes["deep/inner/locked"];
    // The unread folder leaves out its own contents but holds no unread folder below itself, so
    // the two questions get different answers here.
    if (!locked || !locked->leavesOutUnread() || locked->holdsUnreadFolder()) found << "locked marked wrongly; ";
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// The unprivileged run makes its folders where its user may, whatever the
// temporary folder is.
TEST(ScanPermissions, PassUnderAnyTemporaryFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to scan as another user";
  // The part after the minus sign excludes this test from the runs it starts; otherwise each run
  // would start further runs of itself.
  EXPECT_EQ(NewTestRun::temporaryFoldersFailing(QStringLiteral("ScanPermissions.*-ScanPermissions.PassUnderAnyTemporaryFolder")),
            QStringList());
}
