#include <gtest/gtest.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "ScanHarness.h"
#include "TempDir.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"

namespace {

constexpr uid_t kNobody = 65534;

// open/file can be read; locked/ cannot be opened; listable/ can be listed
// but not looked into.
void buildFixture(const TempDir& dir) {
  dir.writeFile("open/file", 8192);
  dir.writeFile("locked/secret", 8192);
  dir.writeFile("listable/inside", 8192);
  chmod(dir.path().c_str(), 0755);
  chmod(dir.file("open").c_str(), 0755);
  chmod(dir.file("locked").c_str(), 0700);
  chmod(dir.file("listable").c_str(), 0744);
  if (getuid() != 0) {
    // Not root: take the rights away from ourselves.
    chmod(dir.file("locked").c_str(), 0);
    chmod(dir.file("listable").c_str(), 0444);
  }
}

// Scans the fixture and describes every way the result is wrong.
std::string scanAndDescribeProblems(const TempDir& dir) {
  std::ostringstream problems;
  auto model = makeModel();
  ScanRecorder recorder;
  FolderSystemItem* root = scanToEnd(*model, QByteArray::fromStdString(dir.path()), recorder);
  if (recorder.finished != 1) problems << "walk did not finish once; ";
  auto nodes = nodesByPath(root);
  for (const char* name : {"locked", "listable"}) {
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
  if (root->accessDenied() || root->isPartlyRead()) problems << "root marked; ";
  // What can be seen: the file that can be read, and every folder's own
  // blocks, the unreadable ones' too (their entries stat from outside).
  int64_t visible = 0;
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

// Runs `work` as the unprivileged user in a child process; answers what the
// child reported.
std::string runAsNobody(const std::function<std::string()>& work) {
  int ends[2];
  if (pipe(ends) != 0) return "pipe failed";
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::string answer = "cannot drop privileges";
    if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
        setresuid(kNobody, kNobody, kNobody) == 0) {
      answer = work();
    }
    ssize_t written = write(ends[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 3);
  }
  close(ends[1]);
  std::string answer;
  char buffer[512];
  ssize_t count;
  while ((count = read(ends[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(count));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + answer;
  return answer;
}

}  // namespace

TEST(ScanPermissions, DeniedFoldersAreMarkedListedAndTheWalkGoesOn) {
  TempDir dir;
  buildFixture(dir);
  std::string problems =
      getuid() == 0 ? runAsNobody([&] { return scanAndDescribeProblems(dir); }) : scanAndDescribeProblems(dir);
  EXPECT_EQ(problems, "");
}
