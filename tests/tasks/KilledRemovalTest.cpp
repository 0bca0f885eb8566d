// trevant-remove killed while it removes another user's folder holding a
// file no one may remove, then handed the same folder again, as the
// review's Retry hands it: what stays is the user's again, never root's.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "StandInRun.h"
#include "SyscallPause.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "UserTrashFixture.h"
#include "files/ClimbingTreeRemoval.h"
#include "files/FileDescriptor.h"
#include "files/FileIdentity.h"
#include "files/FileImmutability.h"

namespace {

using namespace TrashFixture;

constexpr uid_t kTreeOwner = 64987;
constexpr uid_t kNameTaker = 64982;
// How many kill points run side by side: each waits on its traced helper
// most of the time.
constexpr unsigned kSideBySide = 4;

// Makes the folder `name` of `parentFd` as the other user's and opens it.
FileDescriptor folderAt(int parentFd, const char* name) {
  ::mkdirat(parentFd, name, 0755);
  ::fchownat(parentFd, name, kTreeOwner, kTreeOwner, AT_SYMLINK_NOFOLLOW);
  return FileDescriptor(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Writes the other user's file `name` of `parentFd`; `locked`, it is
// immutable: no one may remove it.
void fileAt(int parentFd, const char* name, bool locked = false) {
  const FileDescriptor file(::openat(parentFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  ASSERT_TRUE(file.valid()) << name;
  ASSERT_EQ(::write(file.get(), "x", 1), 1);
  ASSERT_EQ(::fchown(file.get(), kTreeOwner, kTreeOwner), 0);
  if (locked) {
    ASSERT_EQ(FileImmutability::writeOpen(file.get(), {true, false}), 0);
  }
}

// Adds every entry of the open folder `folderFd` and below it to `entries`,
// by its path below it after `prefix`: a descriptor a level, never a path
// that grows with the depth.
void addEntriesBelow(int folderFd, const std::string& prefix, std::vector<std::string>& entries) {
  DIR* listing = ::fdopendir(::dup(folderFd));
  if (!listing) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  ::closedir(listing);
  for (const std::string& name : names) {
    entries.push_back(prefix + name);
    const FileDescriptor inner(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (inner.valid()) addEntriesBelow(inner.get(), prefix + name + '/', entries);
  }
}

// Every entry below the folder `root`, by its path below it, sorted.
std::vector<std::string> entriesBelow(const QByteArray& root) {
  std::vector<std::string> entries;
  const FileDescriptor folder(::open(root.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.valid()) addEntriesBelow(folder.get(), {}, entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A folder to remove, "tree" in a folder of its own, holding a file no one
// may remove: its content, where that file is, and the flags of the tree and
// of its folder.
struct LockedTree {
  const char* name;
  // Plants the content in the open tree.
  void (*plant)(int treeFd);
  // What stays of it once all else went, below it, sorted.
  std::vector<std::string> stays;
  FileImmutability::Flags treeFlags;
  FileImmutability::Flags folderFlags;
  // Of the removal's own unlinkat calls, the kill table stops after one in
  // `walkStride` (and the last).
  int walkStride = 1;
};

void plantFewEntries(int treeFd) {
  fileAt(treeFd, "top");
  const FileDescriptor a = folderAt(treeFd, "a");
  fileAt(a.get(), "plain");
  fileAt(a.get(), "locked", true);
}

constexpr int kLevels = 1100;
constexpr int kLockedLevel = 500;

// 1,100 folders one inside the other, a file every 100 levels (the one at
// level 500 locked) and one at the bottom.
void plantDeep(int treeFd) {
  FileDescriptor level = folderAt(treeFd, "d");
  for (int depth = 0; depth < kLevels && level.valid(); ++depth) {
    if (depth % 100 == 0) fileAt(level.get(), "file", depth == kLockedLevel);
    if (depth + 1 < kLevels) level = folderAt(level.get(), "d");
  }
  fileAt(level.get(), "bottom");
}

std::vector<std::string> deepStays() {
  std::vector<std::string> stays;
  std::string path;
  for (int depth = 0; depth <= kLockedLevel; ++depth) {
    path += depth == 0 ? "d" : "/d";
    stays.push_back(path);
  }
  stays.push_back(path + "/file");
  std::sort(stays.begin(), stays.end());
  return stays;
}

// A call that changes something, by its name.
std::string nameOf(uint64_t number) {
  switch (number) {
    case SYS_unlinkat:
      return "unlinkat";
    case SYS_renameat2:
      return "renameat2";
    case SYS_mkdirat:
      return "mkdirat";
    case SYS_symlinkat:
      return "symlinkat";
    case SYS_ioctl:
      return "ioctl";
    case SYS_ftruncate:
      return "ftruncate";
    case SYS_pwrite64:
      return "pwrite64";
    default:
      return "call " + std::to_string(number);
  }
}

// Where the kill table stops the helper: after its `call`th call that
// changes something.
struct KillPoint {
  int call;
  // What stays was still aside at the kill: the put-back had not come.
  bool beforePutBack;
  std::string what;
};

// The kill points of a run whose calls that change something are
// `numbers`, in order: after each of them, but of the unlinkat calls of the
// removal itself (from the take-in to the put-back, `walk` flags them) only
// the first of each `stride` and the last, where they are many and alike;
// `putBack` is the put-back's place among them.
std::vector<KillPoint> killPoints(const std::vector<uint64_t>& numbers, const std::vector<bool>& walk, size_t putBack,
                                  int stride) {
  const auto walkEnd = std::find(walk.rbegin(), walk.rend(), true);
  const size_t lastWalk = walkEnd == walk.rend() ? numbers.size() : static_cast<size_t>(walk.rend() - walkEnd - 1);
  std::vector<KillPoint> points;
  int walkCalls = 0;
  for (size_t index = 0; index < numbers.size(); ++index) {
    if (walk[index] && walkCalls++ % stride != 0 && index != lastWalk) continue;
    std::string what = nameOf(numbers[index]) + " (call " + std::to_string(index + 1) + " of " +
                       std::to_string(numbers.size()) + (walk[index] ? ", the removal's" : "") + ")";
    points.push_back({static_cast<int>(index + 1), index < putBack, what});
  }
  return points;
}

// Runs `program` with `input` on its standard input (at most a pipe's
// buffer) and its output and error on one pipe, untraced: what it wrote,
// and its exit status in `exitCode` when given (-1 when it did not exit).
std::string runUntraced(const std::string& program, const std::string& input, int* exitCode) {
  int given[2];
  int output[2];
  if (::pipe2(given, O_CLOEXEC) != 0) return {};
  if (::pipe2(output, O_CLOEXEC) != 0 || ::write(given[1], input.data(), input.size()) != ssize_t(input.size())) {
    ::close(given[0]);
    ::close(given[1]);
    return {};
  }
  ::close(given[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, given[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(given[0]);
  ::close(output[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t count; (count = ::read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(count));
  ::close(output[0]);
  int status = 0;
  if (spawned == 0) ::waitpid(child, &status, 0);
  if (exitCode) *exitCode = spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return text;
}

class KilledRemoval : public UserTrashFixture {
 protected:
  void SetUp() override {
    UserTrashFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!flagsWork(base())) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  }

  // Plants `shape` in the new folder `folderName`: the tree's path.
  QByteArray plant(const LockedTree& shape, const QByteArray& folderName) const {
    const QByteArray folder = at(folderName);
    makeFolder(folder);
    ::chown(folder.constData(), kTreeOwner, kTreeOwner);
    {
      const FileDescriptor folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      const FileDescriptor tree = folderAt(folderFd.get(), "tree");
      shape.plant(tree.get());
      EXPECT_EQ(FileImmutability::writeOpen(tree.get(), shape.treeFlags), 0);
    }
    EXPECT_EQ(FileImmutability::write(folder, shape.folderFlags), 0);
    return folder + "/tree";
  }
  static std::vector<std::string> program() { return {TREVANT_STANDINS_DIR "/trevant-remove"}; }
  static std::string input(const QByteArray& tree, const FileIdentity& chosen) {
    return helperInput({"--uid", "65534", "--expect", chosen.text(), "--", tree}).toStdString();
  }
  // The helper run whole on `tree`: its kill points (`walkStride` as in
  // LockedTree), and its line.
  static std::vector<KillPoint> runWhole(const QByteArray& tree, int walkStride, QByteArray& line) {
    std::vector<uint64_t> numbers;
    std::vector<bool> walk;
    size_t putBack = 0;
    bool inWalk = false;
    const SyscallPause::Outcome whole = SyscallPause::run(
        program(),
        [&](const SyscallPause::Call& call) {
          if (!changesSomething(call)) return false;
          const bool renamed = call.number == SYS_renameat2;
          if (renamed && call.text(call.arguments[1]) == "entry") {
            inWalk = false;
            putBack = numbers.size();
          }
          numbers.push_back(call.number);
          walk.push_back(inWalk && call.number == SYS_unlinkat);
          if (renamed && call.text(call.arguments[3]) == "entry") inWalk = true;
          return false;
        },
        [] {}, input(tree, FileIdentity::of(tree).value()));
    line = firstLine(whole.output);
    return killPoints(numbers, walk, putBack, walkStride);
  }
  static QByteArray firstLine(const std::string& output) {
    return QByteArray::fromStdString(output.substr(0, output.find('\n') + 1));
  }
  // The helper run on `tree` again, as the review's Retry runs it (not
  // traced: nothing of it is stopped): its line.
  static QByteArray retry(const QByteArray& tree, const FileIdentity& chosen, int* exitCode = nullptr) {
    return firstLine(runUntraced(program().front(), input(tree, chosen), exitCode));
  }
  // Removes the folder `name` of the test's folder that `shape` was planted
  // in, with what stays of it: a descriptor at a time, however deep (a
  // removal that takes one a level would pass the usual soft limit of 1,024
  // once a few such trees go at once).
  void removeFolder(const QByteArray& name, const LockedTree& shape) const {
    const QByteArray folder = at(name);
    for (const QByteArray& locked : {folder, folder + "/tree", folder + "/tree/" + QByteArray::fromStdString(shape.stays.back())})
      FileImmutability::write(locked, {});
    const FileDescriptor baseFd(::open(base().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (const std::optional<FileIdentity> identity = FileIdentity::of(folder))
      ClimbingTreeRemoval::remove(baseFd.get(), name.constData(), *identity);
  }
};

// Root's helper removing another user's folder that holds a file no one may
// remove (a few entries, the tree and its folder locked; 1,100 levels
// deep), killed after each call that changes something (of the deep tree's
// removal itself, after one unlinkat in a hundred and the last), then handed
// the same folder again: what stays is back under the folder's name, the other
// user's, with the flags the tree and its folder had, and no aside folder
// of root's is left. The line says partly-removed whenever the killed run
// had not yet put back what stays; from then on, the killed run had done
// all that an unkilled one does, and the line is that of an unkilled run's
// retry.
TEST_F(KilledRemoval, AKilledRemovalOfATreeHoldingALockedFileIsFinishedByTheRetry) {
  const LockedTree shapes[] = {
      {"a few entries, locked", plantFewEntries, {"a", "a/locked"}, {true, false}, {true, true}},
      {"1,100 levels deep", plantDeep, deepStays(), {}, {}, 100},
  };
  struct Row {
    const LockedTree* shape;
    KillPoint point;
    // The retry's lines, "%t" for the tree: while what stays was aside, and
    // after an unkilled run.
    QByteArray partly;
    QByteArray afterWhole;
  };
  std::vector<Row> rows;
  int index = 0;
  for (const LockedTree& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const QByteArray tree = plant(shape, "whole" + QByteArray::number(++index));
    const FileIdentity chosen = FileIdentity::of(tree).value();
    QByteArray partly;
    const std::vector<KillPoint> points = runWhole(tree, shape.walkStride, partly);
    ASSERT_EQ(partly.toStdString(), ("partly-removed\t" + tree + "\tonly part of it was removed: " + std::strerror(EPERM) +
                                     " (" + tree + '/' + QByteArray::fromStdString(shape.stays.back()) + ")\n")
                                        .toStdString());
    ASSERT_EQ(entriesBelow(tree), shape.stays);
    const QByteArray afterWhole = retry(tree, chosen);
    ASSERT_EQ(entriesBelow(tree), shape.stays);
    ASSERT_GT(points.size(), 10u);
    removeFolder("whole" + QByteArray::number(index), shape);
    for (const KillPoint& point : points)
      rows.push_back({&shape, point, QByteArray(partly).replace(tree, "%t"), QByteArray(afterWhole).replace(tree, "%t")});
  }

  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t row = next++; row < rows.size(); row = next++) {
      const Row& r = rows[row];
      SCOPED_TRACE(std::string(r.shape->name) + ", killed after " + r.point.what);
      const QByteArray name = "killed" + QByteArray::number(static_cast<qulonglong>(row));
      const QByteArray folder = at(name);
      const QByteArray tree = plant(*r.shape, name);
      const FileIdentity chosen = FileIdentity::of(tree).value();
      int calls = 0;
      const SyscallPause::Outcome killed = SyscallPause::runAndKill(
          program(), [&](const SyscallPause::Call& call) { return changesSomething(call) && ++calls == r.point.call; },
          input(tree, chosen));
      EXPECT_TRUE(killed.paused);

      int exitCode = -1;
      const QByteArray line = retry(tree, chosen, &exitCode);
      EXPECT_EQ(line.toStdString(), QByteArray(r.point.beforePutBack ? r.partly : r.afterWhole).replace("%t", tree).toStdString());
      EXPECT_EQ(exitCode, 1);
      EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{}) << "nothing only root can remove";
      EXPECT_EQ(FileIdentity::of(tree), chosen) << "what stays is back under its name";
      EXPECT_EQ(ownerOf(tree), (Owner{kTreeOwner, kTreeOwner}));
      EXPECT_EQ(entriesBelow(tree), r.shape->stays);
      EXPECT_EQ(FileImmutability::of(tree), r.shape->treeFlags);
      EXPECT_EQ(FileImmutability::of(folder), r.shape->folderFlags);
      removeFolder(name, *r.shape);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned worker = 0; worker < kSideBySide; ++worker) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
}

// Root's helper killed once it took another user's folder aside to remove
// it, in a folder anyone may write in; meanwhile a third user took its name
// there. The retry removes what can be removed and puts back what stays
// beside that name, with the folder's flags, and its line says where.
TEST_F(KilledRemoval, WhatStaysOfAKilledRemovalGoesBackBesideATakenNameAndTheRetrySaysWhere) {
  const LockedTree shape{"a few entries", plantFewEntries, {"a", "a/locked"}, {false, true}, {}};
  const QByteArray tree = plant(shape, "drop");
  const QByteArray folder = at("drop");
  ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
  const FileIdentity chosen = FileIdentity::of(tree).value();
  const SyscallPause::Outcome killed = SyscallPause::runAndKill(
      program(),
      [](const SyscallPause::Call& call) {
        return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == "entry";
      },
      input(tree, chosen));
  if (!killed.failure.empty()) GTEST_SKIP() << killed.failure;
  ASSERT_TRUE(killed.paused);
  ASSERT_EQ(runAsUser(kNameTaker, kNameTaker, [&] {
              return std::string(::mkdir(tree.constData(), 0755) == 0 ? "made" : std::strerror(errno));
            }),
            "made");

  int exitCode = -1;
  EXPECT_EQ(retry(tree, chosen, &exitCode).toStdString(),
            ("partly-removed\t" + tree + "\tonly part of it was removed: " + std::strerror(EPERM) + " (" + tree +
             "/a/locked) (what root had set aside went back as " + tree + " 1, its name being taken)\n")
                .toStdString());
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(FileIdentity::of(tree + " 1"), chosen);
  EXPECT_EQ(entriesBelow(tree + " 1"), shape.stays);
  EXPECT_EQ(FileImmutability::of(tree + " 1"), shape.treeFlags);
  EXPECT_EQ(ownerOf(tree), (Owner{kNameTaker, kNameTaker})) << "the third user's folder is left alone";
  EXPECT_EQ(asideFoldersIn(folder), std::vector<QByteArray>{});
}

}  // namespace
