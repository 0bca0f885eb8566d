#include "transfer/TransferTemporary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QScopeGuard>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "FilledFileSystem.h"
#include "FreshStandardDefaults.h"
#include "GoneProcess.h"
#include "InodeFlags.h"
#include "KilledMoveSteps.h"
#include "OtherDeviceDir.h"
#include "RuntimeFolder.h"
#include "SampleItemTree.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "runtime/ProcessStart.h"
#include "settings/UserDefaults.h"
#include "transfer/HiddenCopy.h"
#include "transfer/ItemMover.h"
#include "transfer/SourceAside.h"
#include "transfer/TransferFolders.h"
#include "transfer/TransferRecord.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> temporaryFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A hidden copy as a killed run leaves one: a folder with a file inside.
void makeLeftCopy(const std::string& path) {
  mkdir(path.c_str(), 0700);
  SampleItemTree::writeFile(path + "/data", "partial");
}

// How the marks of the process `pid` of this pid namespace begin.
std::string markStartOf(pid_t pid) { return std::to_string(GoneProcess::ownPidNamespace()) + "-" + std::to_string(pid) + "-"; }

std::string temporaryNameOf(pid_t pid, uint64_t ticks, const std::string& random = "aB3dE9") {
  return GoneProcess{pid, ticks, GoneProcess::ownPidNamespace()}.temporaryName(random);
}

// The inode of this process's time namespace.
uint64_t ownTimeNamespace() {
  struct stat status {};
  return stat("/proc/self/ns/time", &status) == 0 ? uint64_t(status.st_ino) : 0;
}

// The name of a hidden copy whose mark names the time namespace its start
// tick was read in.
std::string temporaryNameIn(uint64_t timeNamespace, pid_t pid, uint64_t ticks) {
  return std::string(TransferTemporary::kPrefix) + markStartOf(pid) + std::to_string(ticks) + "-" +
         std::to_string(timeNamespace) + "-aB3dE9";
}

// The same, made by the user `user`, as marks name their user now.
std::string temporaryNameBy(uid_t user, pid_t pid, uint64_t ticks) {
  return std::string(TransferTemporary::kPrefix) + markStartOf(pid) + std::to_string(ticks) + "-" +
         std::to_string(ownTimeNamespace()) + "-" + std::to_string(user) + "-aB3dE9";
}

// A child of this program that lives until the object goes.
class LiveSiblingProcess {
 public:
  LiveSiblingProcess() {
    if (pipe(ends_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends_[1]);
      char byte;
      [[maybe_unused]] ssize_t ignored = read(ends_[0], &byte, 1);
      _exit(0);
    }
    close(ends_[0]);
  }
  ~LiveSiblingProcess() {
    close(ends_[1]);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  int ends_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Moves `source` to `destination` in a child process killed once the move
// has done `killedAfter`: its pid, or -1 when it was not killed so.
pid_t killedMoving(const std::string& source, const std::string& destination, ItemMover::Step killedAfter) {
  const pid_t child = fork();
  if (child == 0) {
    ItemMover::moveItem(QByteArray::fromStdString(source), QByteArray::fromStdString(destination),
                        [killedAfter](ItemMover::Step step, const QByteArray&) {
                          if (step == killedAfter) raise(SIGKILL);
                        });
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? child : -1;
}

}  // namespace

// A move killed between making its hidden copy and putting it in place
// leaves the copy; a sweep of the folder removes it, and keeps the hidden
// copy of a run that is still going.
TEST(TransferTemporary, TheCopyOfAMoveKilledMidwayIsSweptAndALiveOneStays) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  SampleItemTree::make(dir.file("item"));
  const auto source = TreeListing::of(dir.file("item"));
  fs::create_directory(other.file("into"));
  const pid_t child = killedMoving(dir.file("item"), other.file("into/item"), ItemMover::Step::copied);
  ASSERT_NE(child, -1);
  const std::vector<std::string> left = temporaryFolderNames(other.file("into"));
  ASSERT_EQ(left.size(), 2u) << "the hidden copy and its record";
  EXPECT_TRUE(left[1].starts_with(".trevant-partial-" + markStartOf(child))) << left[1];

  const std::string live = TransferTemporary::makeName().toStdString();
  makeLeftCopy(other.file("into/" + live));
  EXPECT_EQ(TransferTemporary::sweep(QByteArray::fromStdString(other.file("into"))), 1);
  EXPECT_EQ(temporaryFolderNames(other.file("into")), std::vector<std::string>{live});
  EXPECT_EQ(TreeListing::of(dir.file("item")), source);
}

// What a folder holds of the hidden entries of copies and moves.
std::vector<std::string> hiddenEntriesIn(const std::string& folder) {
  std::vector<std::string> names = temporaryFolderNames(folder);
  std::erase_if(names, [](const std::string& name) { return !name.starts_with(".trevant-"); });
  return names;
}

// A move across file systems killed after any of its steps, once the
// folders on both sides are swept (each with the other as its partner, in
// either order), has left the whole source where it was (its name given
// back) or the whole item at its destination, never both, and no hidden
// entry on either side: also when the item is another user's, as root's
// moves of any user's item are, and for a name too long for the source's
// record, which the copy's record keeps. Killed with its copy in place,
// before the source was marked moved, the move is finished.
TEST(TransferTemporary, AMoveKilledAfterAnyStepLeavesTheWholeItemOnceSwept) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  using Step = ItemMover::Step;
  fs::create_directory(other.file("into"));
  for (const std::string& name : {std::string("item"), std::string(250, 'l')})
    for (const bool othersItem : {false, true})
      for (const bool sourceFirst : {false, true})
        for (const KilledMoveStep& c : kKilledMoveSteps) {
          if (othersItem && geteuid() != 0) continue;
          SCOPED_TRACE(std::to_string(int(c.killedAfter)) + (othersItem ? ", another user's item" : "") +
                       (sourceFirst ? ", the source's folder swept first" : "") + (name.size() > 4 ? ", a long name" : ""));
          const std::string item = dir.file(name), copy = other.file("into/" + name);
          fs::remove_all(item);
          fs::remove_all(copy);
          SampleItemTree::make(item);
          if (othersItem) {
            lchown(item.c_str(), 65534, 65534);
            for (const auto& entry : fs::recursive_directory_iterator(item))
              lchown(entry.path().c_str(), 65534, 65534);
          }
          const auto listing = TreeListing::of(item);
          const auto contents = TreeListing::contents(item);
          const pid_t child = fork();
          if (child == 0) {
            ItemMover::moveItem(QByteArray::fromStdString(item), QByteArray::fromStdString(copy),
                                [&](Step step, const QByteArray&) {
                                  if (step == c.killedAfter) raise(SIGKILL);
                                });
            _exit(0);
          }
          int status = 0;
          waitpid(child, &status, 0);
          ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
          if (c.killedAfter != Step::copied) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(item))) << "set aside";
          }

          const QByteArray sourceFolder = QByteArray::fromStdString(dir.path());
          const QByteArray destinationFolder = QByteArray::fromStdString(other.file("into"));
          const QList<QByteArray> folders =
              sourceFirst ? QList<QByteArray>{sourceFolder, destinationFolder} : QList<QByteArray>{destinationFolder, sourceFolder};
          for (const QByteArray& folder : folders) TransferTemporary::sweep(folder, folders);
          EXPECT_TRUE(hiddenEntriesIn(dir.path()).empty());
          EXPECT_TRUE(hiddenEntriesIn(other.file("into")).empty());
          for (const auto& [where, stays] : {std::pair(item, c.sourceStays),
                                             std::pair(copy, !c.sourceStays)}) {
            ASSERT_EQ(fs::exists(fs::symlink_status(where)), stays) << where;
            if (!stays) continue;
            EXPECT_EQ(TreeListing::of(where), listing) << where;
            EXPECT_EQ(TreeListing::contents(where), contents) << where;
          }
        }
}

// A move killed after any of its steps is finished by the sweeps of its two
// folders, down to the source's record, while another recorded folder
// cannot be opened (a drive unplugged, a folder removed): the source's
// record names an entry of its own folder and waits for no other.
TEST(TransferTemporary, AMoveKilledAfterAnyStepIsSweptWhileAnotherRecordedFolderIsGone) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("from");
  fs::create_directory(other.file("into"));
  const QByteArray sourceFolder = QByteArray::fromStdString(dir.file("from"));
  const QByteArray destinationFolder = QByteArray::fromStdString(other.file("into"));
  for (const bool sourceFirst : {false, true})
    for (const KilledMoveStep& c : kKilledMoveSteps) {
      SCOPED_TRACE(std::to_string(int(c.killedAfter)) + (sourceFirst ? ", the source's folder swept first" : ""));
      const std::string item = dir.file("from/item"), copy = other.file("into/item");
      fs::remove_all(item);
      fs::remove_all(copy);
      SampleItemTree::make(item);
      const auto listing = TreeListing::of(item);
      ASSERT_NE(killedMoving(item, copy, c.killedAfter), -1);
      const QList<QByteArray> swept = sourceFirst ? QList<QByteArray>{sourceFolder, destinationFolder}
                                                  : QList<QByteArray>{destinationFolder, sourceFolder};
      const QList<QByteArray> recorded = swept + QList<QByteArray>{QByteArray::fromStdString(dir.file("unplugged"))};
      for (const QByteArray& folder : swept) TransferTemporary::sweep(folder, recorded);
      EXPECT_EQ(temporaryFolderNames(dir.file("from")), c.sourceStays ? std::vector<std::string>{"item"} : std::vector<std::string>{});
      EXPECT_EQ(temporaryFolderNames(other.file("into")), c.sourceStays ? std::vector<std::string>{} : std::vector<std::string>{"item"});
      EXPECT_EQ(TreeListing::of(c.sourceStays ? item : copy), listing);
    }
}

// A move killed while it removes its source, its copy whole and in place,
// leaves the rest of the source under its hidden name, never under its own;
// the sweep removes that rest.
TEST(TransferTemporary, ASourceKilledHalfRemovedIsFinishedBySweep) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  for (int folder = 0; folder < 10; ++folder) {
    dir.makeDir("item/f" + std::to_string(folder));
    for (int file = 0; file < 2000; ++file)
      SampleItemTree::writeFile(dir.file("item/f" + std::to_string(folder) + "/" + std::to_string(file)), "data");
  }
  const auto listing = TreeListing::of(dir.file("item"));
  int removing[2];
  ASSERT_EQ(pipe(removing), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(removing[0]);
    ItemMover::moveItem(QByteArray::fromStdString(dir.file("item")), QByteArray::fromStdString(other.file("item")),
                        [&](ItemMover::Step step, const QByteArray&) {
                          if (step != ItemMover::Step::markedMoved) return;
                          [[maybe_unused]] const ssize_t told = write(removing[1], "r", 1);
                        });
    _exit(0);
  }
  close(removing[1]);
  char byte = 0;
  ASSERT_EQ(read(removing[0], &byte, 1), 1);
  close(removing[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const std::vector<std::string> left = hiddenEntriesIn(dir.path());
  if (WIFEXITED(status) || left.empty()) GTEST_SKIP() << "the source was removed before it could be killed";
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("item"))));
  ASSERT_EQ(left.size(), 2u) << "the rest of the source and its recorded name";
  EXPECT_TRUE(left[0].starts_with(std::string(TransferTemporary::kMovedPrefix) + markStartOf(child)))
      << left[0];
  EXPECT_TRUE(left[1].starts_with(std::string(TransferTemporary::kNamePrefix) + markStartOf(child)))
      << left[1];

  EXPECT_EQ(TransferTemporary::sweep(QByteArray::fromStdString(dir.path())), 1);
  EXPECT_TRUE(hiddenEntriesIn(dir.path()).empty());
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("item"))));
  EXPECT_EQ(TreeListing::of(other.file("item")), listing);
}

// How far a move got with a source before its process went.
enum class LeftAs {
  recordOnly,
  aside,
  markedMoved
};

// Runs SourceAside on the entry `name` of `folder` in a child process that
// then ends without finishing the move: what a move killed there leaves.
// Answers the mark of what it left.
std::string leaveSourceBehind(const std::string& folder, const std::string& name, LeftAs leftAs) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    SourceAside aside(fd, QByteArray::fromStdString(name));
    if (aside.record() == 0 && leftAs != LeftAs::recordOnly && aside.setAside() == 0 && leftAs == LeftAs::markedMoved)
      aside.markMoved();
    [[maybe_unused]] const ssize_t told = write(ends[1], aside.mark().constData(), size_t(aside.mark().size()));
    _exit(0);
  }
  close(ends[1]);
  char mark[NAME_MAX + 1] = {};
  [[maybe_unused]] const ssize_t length = read(ends[0], mark, NAME_MAX);
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return mark;
}

// What a sweep does with a source put aside by a process that is gone,
// whoever owns the source: its name back (a free numbered one when it was
// taken meanwhile); removed once marked moved; a record alone goes. Left
// alone: a source whose record another user made, or that has no record, or
// that is not the entry its record names, and a live process's.
TEST(TransferTemporary, ASourceLeftAsideGetsItsNameBackOrGoesWhoeverOwnsIt) {
  TempDir dir;
  const bool asRoot = geteuid() == 0;
  struct Case {
    const char* name;
    LeftAs leftAs;
    bool othersEntry;  // the source belongs to another user
    std::function<void(const std::string& mark)> after;  // done once the mover is gone
    std::vector<std::string> expected;  // what of the case the folder holds after the sweep
  };
  const auto entry = [](std::string_view prefix, const std::string& mark) { return std::string(prefix) + mark; };
  const auto others = [&](std::string_view prefix) {
    return [&, prefix](const std::string& mark) { lchown(dir.file(entry(prefix, mark)).c_str(), 65534, 65534); };
  };
  std::vector<Case> cases = {
      {"photos", LeftAs::aside, false, nullptr, {"photos"}},
      {"theirs", LeftAs::aside, true, nullptr, {"theirs"}},
      {"report.pdf", LeftAs::aside, false, [&](const std::string&) { SampleItemTree::writeFile(dir.file("report.pdf"), "written since"); }, {"report.pdf", "report.pdf 1"}},
      {"gone", LeftAs::markedMoved, false, nullptr, {}},
      {"theirs-gone", LeftAs::markedMoved, true, nullptr, {}},
      {"record-only", LeftAs::recordOnly, false, nullptr, {"record-only"}},
      // Without its record nothing of the mark is touched, the name it
      // reserved to be marked moved by included.
      {"no-record", LeftAs::aside, false, [&](const std::string& mark) { unlink(dir.file(entry(TransferTemporary::kNamePrefix, mark)).c_str()); }, {"aside:no-record", "moved:no-record"}},
      {"replaced", LeftAs::aside, false, [&](const std::string& mark) {
         const std::string aside = dir.file(entry(TransferTemporary::kAsidePrefix, mark));
         rename(aside.c_str(), dir.file("replaced-original").c_str());
         makeLeftCopy(aside);
       },
       {"replaced-original", "aside:replaced", "record:replaced"}},
  };
  if (asRoot) {
    cases.push_back({"record-of-another", LeftAs::aside, false, others(TransferTemporary::kNamePrefix), {"aside:record-of-another", "record:record-of-another", "moved:record-of-another"}});
  }
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    makeLeftCopy(dir.file(c.name));
    if (c.othersEntry && asRoot) lchown(dir.file(c.name).c_str(), 65534, 65534);
    const std::string mark = leaveSourceBehind(dir.path(), c.name, c.leftAs);
    ASSERT_FALSE(mark.empty()) << c.name;
    if (c.after) c.after(mark);
    for (const std::string& left : c.expected) {
      if (left.starts_with("aside:"))
        expected.push_back(entry(TransferTemporary::kAsidePrefix, mark));
      else if (left.starts_with("record:"))
        expected.push_back(entry(TransferTemporary::kNamePrefix, mark));
      else if (left.starts_with("moved:"))
        expected.push_back(entry(TransferTemporary::kMovedPrefix, mark));
      else
        expected.push_back(left);
    }
  }
  // A move still going: this process's own source aside.
  makeLeftCopy(dir.file("busy"));
  const int fd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  SourceAside live(fd, "busy");
  ASSERT_EQ(live.record(), 0);
  ASSERT_EQ(live.setAside(), 0);
  const std::string liveMark = live.currentName().mid(qsizetype(TransferTemporary::kAsidePrefix.size())).toStdString();
  expected.push_back(entry(TransferTemporary::kAsidePrefix, liveMark));
  expected.push_back(entry(TransferTemporary::kNamePrefix, liveMark));
  expected.push_back(entry(TransferTemporary::kMovedPrefix, liveMark));

  TransferTemporary::sweep(QByteArray::fromStdString(dir.path()));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temporaryFolderNames(dir.path()), expected);
  for (const char* name : {"photos", "theirs", "report.pdf 1", "record-only", "replaced-original"})
    EXPECT_EQ(TreeListing::contents(dir.file(name)), (std::map<std::string, std::string>{{"data", "partial"}})) << name;
  if (asRoot) {
    struct stat status {};
    ASSERT_EQ(lstat(dir.file("theirs").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u) << "given back as it was";
  }
  QByteArray restored;
  EXPECT_EQ(live.putBack(restored), 0);
  close(fd);
}

// A move across file systems records the folder its copy goes to and the
// folder its source left, so that a start sweeps both.
TEST(TransferFolders, AMoveAcrossFileSystemsRecordsBothItsFolders) {
  FreshStandardDefaults defaults;
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("from");
  SampleItemTree::writeFile(dir.file("from/file"), "data");
  ASSERT_TRUE(ItemMover::moveItem(QByteArray::fromStdString(dir.file("from/file")),
                                  QByteArray::fromStdString(other.file("file")))
                  .succeeded());
  EXPECT_EQ(TransferFolders::recorded(),
            (QList<QByteArray>{QByteArray::fromStdString(other.path()), QByteArray::fromStdString(dir.file("from"))}));
}

// A copy killed part-way leaves nothing under the item's name, only its
// hidden temporary, which the next sweep removes. The copy is killed as soon
// as its temporary holds something; on the rare machine that copies the
// whole tree before that is seen, the test skips.
TEST(TransferTemporary, ACopyKilledPartWayLeavesNothingUnderTheItemsName) {
  TempDir dir;
  for (int folder = 0; folder < 40; ++folder)
    for (int file = 0; file < 10; ++file)
      dir.writeFile("item/f" + std::to_string(folder) + "/" + std::to_string(file), 64 * 1024);
  fs::create_directory(dir.file("into"));
  const pid_t child = fork();
  if (child == 0) {
    HiddenCopy::copyItem(QByteArray::fromStdString(dir.file("item")), QByteArray::fromStdString(dir.file("into/item")));
    _exit(0);
  }
  const auto begun = [&] {
    for (const auto& entry : fs::directory_iterator(dir.file("into")))
      if (entry.is_directory() && !fs::is_empty(entry.path())) return true;
    return false;
  };
  int status = 0;
  while (!begun() && waitpid(child, &status, WNOHANG) == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  if (!WIFSIGNALED(status)) GTEST_SKIP() << "the copy ended before it could be killed";
  const std::vector<std::string> left = temporaryFolderNames(dir.file("into"));
  ASSERT_EQ(left.size(), 2u) << "the hidden copy and its record";
  EXPECT_TRUE(left[1].starts_with(".trevant-partial-" + markStartOf(child))) << left[1];
  EXPECT_EQ(TransferTemporary::sweep(QByteArray::fromStdString(dir.file("into"))), 1);
  EXPECT_TRUE(fs::is_empty(dir.file("into")));
}

// A temporary goes when no process has its pid, or the one that has it
// started at another tick (whatever program it runs), and only when its
// record says a run of ours made it; anything else stays (one of another
// pid namespace, whose pid means another process here, too, and one whose
// start tick was read in another time namespace while a process holds its
// pid), and what a stale one links to is never touched.
TEST(TransferTemporary, OnlyTemporariesWhoseMakerIsGoneAreRemoved) {
  TempDir dir;
  dir.makeDir("in");
  dir.makeDir("outside");
  SampleItemTree::writeFile(dir.file("outside/precious"), "keep");
  const ProcessStart self = ProcessStart::self();
  ASSERT_FALSE(self.command.isEmpty()) << "/proc is not readable";
  const GoneProcess gone = GoneProcess::make();
  LiveSiblingProcess sibling;
  ProcessStart siblingStart, init;
  ASSERT_EQ(ProcessStart::of(sibling.pid(), siblingStart), 0);
  const bool initReadable = ProcessStart::of(1, init) == 0 && init.command != self.command;

  struct Case {
    std::string name;
    bool removed;
    bool recorded = true;
  };
  std::vector<Case> cases = {
      {temporaryNameOf(getpid(), self.ticks), false},
      {gone.temporaryName("NOREC1"), false, false},  // a folder only named like ours
      {GoneProcess{gone.pid, gone.ticks, gone.pidNamespace + 1}.temporaryName(), false},
      {temporaryNameOf(sibling.pid(), siblingStart.ticks), false},
      {temporaryNameOf(getpid(), self.ticks + 1), true},  // the pid was given again
      {temporaryNameOf(sibling.pid(), siblingStart.ticks - 1), true},
      {gone.temporaryName(), true},
      // Marks that name the time namespace their start tick was read in:
      // one read in another namespace, its pid held, cannot be told.
      {temporaryNameIn(ownTimeNamespace(), getpid(), self.ticks), false},
      {temporaryNameIn(ownTimeNamespace(), sibling.pid(), siblingStart.ticks - 1), true},
      {temporaryNameIn(ownTimeNamespace(), gone.pid, gone.ticks), true},
      {temporaryNameIn(ownTimeNamespace() + 1, sibling.pid(), siblingStart.ticks - 1), false},
      {temporaryNameIn(ownTimeNamespace() + 1, gone.pid, gone.ticks), true},
      // Marks that name their user too: only this user's are this user's
      // to sweep, the others left to their own users (a drive without
      // owners shows every record as anyone's).
      {temporaryNameBy(getuid(), gone.pid, gone.ticks), true},
      {temporaryNameBy(getuid() + 1, gone.pid, gone.ticks), false},
      {temporaryNameBy(getuid() + 1, getpid(), self.ticks), false},
      // Not temporaries, whoever made them.
      {std::string(TransferTemporary::kPrefix) + std::to_string(gone.pid) + "-" + std::to_string(gone.ticks), false},
      {temporaryNameOf(gone.pid, gone.ticks, "abc"), false},
      {temporaryNameOf(gone.pid, gone.ticks, "abc-de"), false},
      {temporaryNameOf(gone.pid, gone.ticks) + "x", false},
      {temporaryNameOf(gone.pid, gone.ticks).substr(1), false},
      {".trevant-move-aB3dE9", false},
      {std::string(TransferTemporary::kPrefix) + "x-" + std::to_string(gone.ticks) + "-aB3dE9", false},
      {temporaryNameOf(gone.pid, gone.ticks, "x-aB3dE9"), false},
      {temporaryNameOf(gone.pid, gone.ticks, "1-2-aB3dE9"), false},
  };
  // A live process of another program, with the pid and start tick: the
  // maker, still at work.
  if (initReadable) cases.push_back({temporaryNameOf(1, init.ticks), false});
  const int in = open(dir.file("in").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const auto record = [&](const std::string& name) {
    if (name.starts_with(TransferTemporary::kPrefix))
      TransferRecord::make(in, name.substr(TransferTemporary::kPrefix.size()), "item");
  };
  for (const Case& c : cases) {
    makeLeftCopy(dir.file("in/" + c.name));
    if (c.recorded) record(c.name);
  }
  // Stale ones that link out: a link itself, and a folder holding a link
  // and a folder its owner may not write to.
  const std::string staleLink = temporaryNameOf(gone.pid, gone.ticks, "LINK00");
  fs::create_directory_symlink(dir.file("outside"), dir.file("in/" + staleLink));
  const std::string staleTree = temporaryNameOf(gone.pid, gone.ticks, "TREE00");
  makeLeftCopy(dir.file("in/" + staleTree));
  record(staleLink);
  record(staleTree);
  close(in);
  fs::create_symlink(dir.file("outside/precious"), dir.file("in/" + staleTree + "/link"));
  fs::create_directory(dir.file("in/" + staleTree + "/locked"));
  SampleItemTree::writeFile(dir.file("in/" + staleTree + "/locked/file"), "x");
  chmod(dir.file("in/" + staleTree + "/locked").c_str(), 0500);
  const auto outside = TreeListing::of(dir.file("outside"));

  TransferTemporary::sweep(QByteArray::fromStdString(dir.file("in")));
  for (const Case& c : cases) EXPECT_NE(fs::exists(dir.file("in/" + c.name)), c.removed) << c.name;
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("in/" + staleLink))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("in/" + staleTree))));
  EXPECT_EQ(TreeListing::of(dir.file("outside")), outside);
  EXPECT_EQ(TreeListing::contents(dir.file("outside")), (std::map<std::string, std::string>{{"precious", "keep"}}));
}

// The folders moves and copies went to are kept, newest first and bounded,
// and a start clears each of them.
TEST(TransferFolders, TheStartSweepClearsEveryRecordedFolder) {
  FreshStandardDefaults defaults;
  TempDir dir;
  const GoneProcess gone = GoneProcess::make();
  const std::string live = TransferTemporary::makeName().toStdString();
  for (const char* folder : {"a", "b\xff"}) {
    dir.makeDir(folder);
    gone.leavePartialIn(dir.file(folder));
    makeLeftCopy(dir.file(std::string(folder) + "/" + live));
    TransferFolders::remember({QByteArray::fromStdString(dir.file(folder))});
  }
  TransferFolders::sweepRecorded();
  for (const char* folder : {"a", "b\xff"}) EXPECT_EQ(temporaryFolderNames(dir.file(folder)), std::vector<std::string>{live});

  // Past the newest, the folders that hold nothing of ours leave the list.
  const auto numbered = [&](int n) {
    dir.makeDir("n" + std::to_string(n));
    return QByteArray::fromStdString(dir.file("n" + std::to_string(n)));
  };
  for (int n = 0; n < TransferFolders::kLimit + 5; ++n) TransferFolders::remember({numbered(n)});
  TransferFolders::remember({numbered(3)});
  const QList<QByteArray> recorded = TransferFolders::recorded();
  EXPECT_EQ(recorded.size(), TransferFolders::kLimit);
  EXPECT_EQ(recorded.mid(0, 3),
            (QList<QByteArray>{numbered(3), numbered(TransferFolders::kLimit + 4), numbered(TransferFolders::kLimit + 3)}));
  EXPECT_EQ(recorded.count(numbered(3)), 1);
}

namespace {

// A settings file in `folder` as the standard user defaults while the
// object lives, so that processes forked meanwhile save to it as well.
class StandardSettingsFile {
 public:
  explicit StandardSettingsFile(const std::string& folder) : path_(QString::fromStdString(folder + "/settings.json")) {
    reopen();
  }
  ~StandardSettingsFile() { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  StandardSettingsFile(const StandardSettingsFile&) = delete;
  StandardSettingsFile& operator=(const StandardSettingsFile&) = delete;

  // Reads the file again, as the program's next start does.
  void reopen() { UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(path_)); }

 private:
  QString path_;
};

}  // namespace

// A recorded folder that cannot be opened for now (its drive unplugged, the
// folder renamed) may hold a source that a killed move left aside, as may
// one no sweep has reached yet: both stay recorded through a run of 40
// folders, and the first start once the drive is back gives each source
// its name again; then, holding nothing of ours, they leave the list past
// the newest folders, as the run's folders did.
TEST(TransferFolders, AFolderStaysRecordedUntilASweepFindsNothingOfOursInIt) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("config");
  StandardSettingsFile settings(dir.file("config"));
  struct Case {
    std::string folder;
    bool unplugged;
  };
  const Case cases[] = {{dir.file("drive"), true}, {dir.file("shelf"), false}};
  std::map<std::string, std::pair<std::vector<std::string>, std::map<std::string, std::string>>> before;
  for (const Case& c : cases) {
    fs::create_directory(c.folder);
    SampleItemTree::make(c.folder + "/item");
    before[c.folder] = {TreeListing::of(c.folder + "/item"), TreeListing::contents(c.folder + "/item")};
    ASSERT_NE(killedMoving(c.folder + "/item", other.file(fs::path(c.folder).filename()), ItemMover::Step::setAside), -1);
    ASSERT_FALSE(fs::exists(fs::symlink_status(c.folder + "/item"))) << "set aside";
    if (c.unplugged) fs::rename(c.folder, c.folder + "-unplugged");
  }

  for (int folder = 0; folder < 40; ++folder) {
    const std::string from = dir.file("run/f" + std::to_string(folder));
    fs::create_directories(from);
    SampleItemTree::writeFile(from + "/file", "data");
    ASSERT_TRUE(ItemMover::moveItem(QByteArray::fromStdString(from + "/file"),
                                    QByteArray::fromStdString(other.file("file" + std::to_string(folder))))
                    .succeeded());
  }
  settings.reopen();
  const QList<QByteArray> recorded = TransferFolders::recorded();
  EXPECT_EQ(recorded.size(), TransferFolders::kLimit + 2) << "the run's folders past the newest are gone";
  for (const Case& c : cases) EXPECT_TRUE(recorded.contains(QByteArray::fromStdString(c.folder))) << c.folder;

  for (const Case& c : cases)
    if (c.unplugged) fs::rename(c.folder + "-unplugged", c.folder);
  TransferFolders::sweepRecorded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ASSERT_TRUE(fs::exists(c.folder + "/item")) << "given its name back";
    EXPECT_EQ(TreeListing::of(c.folder + "/item"), before[c.folder].first);
    EXPECT_EQ(TreeListing::contents(c.folder + "/item"), before[c.folder].second);
    EXPECT_TRUE(hiddenEntriesIn(c.folder).empty());
    EXPECT_FALSE(fs::exists(other.file(fs::path(c.folder).filename())));
  }
  EXPECT_TRUE(hiddenEntriesIn(other.path()).empty());

  dir.makeDir("later");
  ASSERT_TRUE(TransferFolders::remember({QByteArray::fromStdString(dir.file("later"))}));
  for (const Case& c : cases)
    EXPECT_FALSE(TransferFolders::recorded().contains(QByteArray::fromStdString(c.folder))) << c.folder;
}

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

// A move off a full disk that also holds the settings works, as `mv` does:
// to a folder already listed nothing is saved, and to a folder never listed
// the folders are noted in the runtime folder, where the next start finds
// them; so too when the settings file is damaged and the full disk has no
// room for the copy of it that a save makes first. The settings file stays
// as it was.
TEST(TransferFolders, AMoveOffAFullDiskHoldingTheSettingsWorks) {
  const struct {
    const char* name;
    bool listedBefore;
    bool damaged;
  } cases[] = {{"to a folder never listed", false, false},
               {"to a folder already listed", true, false},
               {"with the settings file damaged", false, true}};
  for (const auto& c : cases) {
    const bool listedBefore = c.listedBefore;
    SCOPED_TRACE(c.name);
    TempDir dir;
    OtherDeviceDir other;
    if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
    ScratchMount disk(dir.path(), "2m");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    RuntimeFolder runtime(dir.file("runtime"));
    fs::create_directories(disk.path() + "/config");
    fs::create_directories(disk.path() + "/src");
    fs::create_directories(other.file("into"));
    const QByteArray source = QByteArray::fromStdString(disk.path() + "/src");
    const QByteArray destination = QByteArray::fromStdString(other.file("into"));
    SampleItemTree::writeFile(disk.path() + "/src/video.mp4", std::string(100000, 'v'));
    StandardSettingsFile settings(disk.path() + "/config");
    UserDefaults::standard()->setValue("PlaySound", false);
    ASSERT_TRUE(UserDefaults::standard()->synchronize());
    if (listedBefore) {
      ASSERT_TRUE(TransferFolders::remember({destination, source}));
    }
    if (c.damaged) {
      fs::remove(disk.path() + "/config/settings.json");
      SampleItemTree::writeFile(disk.path() + "/config/settings.json", "{\"PlaySound\": fa");
    }
    const std::string settingsBefore = fileBytes(disk.path() + "/config/settings.json");
    FilledFileSystem::fillForGood(disk.path() + "/filler");
    settings.reopen();

    const FileOperationOutcome outcome = ItemMover::moveItem(source + "/video.mp4", destination + "/video.mp4");
    ASSERT_TRUE(outcome.succeeded()) << strerror(outcome.errnum) << " " << outcome.path.toStdString();
    EXPECT_FALSE(fs::exists(disk.path() + "/src/video.mp4"));
    EXPECT_EQ(fileBytes(other.file("into/video.mp4")), std::string(100000, 'v'));
    EXPECT_EQ(fileBytes(disk.path() + "/config/settings.json"), settingsBefore);
    EXPECT_EQ(fs::exists(TransferFolders::notesFolder().toStdString()), !listedBefore);
    settings.reopen();
    const QList<QByteArray> recorded = TransferFolders::recorded();
    EXPECT_TRUE(recorded.contains(source));
    EXPECT_TRUE(recorded.contains(destination));
  }
}

// A move off a full disk holding the settings, killed after any of its
// steps, loses nothing: the next start finds its folders in the note and
// its sweep leaves the whole item on one side. Once there is room again, a
// save takes the notes' folders into the settings and the notes go.
TEST(TransferFolders, AMoveOffAFullDiskKilledAfterAnyStepIsFinishedByTheNextStart) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  ScratchMount disk(dir.path(), "4m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  RuntimeFolder runtime(dir.file("runtime"));
  fs::create_directories(disk.path() + "/config");
  StandardSettingsFile settings(disk.path() + "/config");
  UserDefaults::standard()->setValue("PlaySound", false);
  ASSERT_TRUE(UserDefaults::standard()->synchronize());
  std::map<int, std::pair<std::vector<std::string>, std::map<std::string, std::string>>> before;
  for (const KilledMoveStep& c : kKilledMoveSteps) {
    const std::string item = disk.path() + "/src" + std::to_string(int(c.killedAfter)) + "/item";
    fs::create_directories(fs::path(item).parent_path());
    SampleItemTree::make(item);
    before[int(c.killedAfter)] = {TreeListing::of(item), TreeListing::contents(item)};
  }
  FilledFileSystem::fillForGood(disk.path() + "/filler");

  QList<QByteArray> folders;
  for (const KilledMoveStep& c : kKilledMoveSteps) {
    SCOPED_TRACE(int(c.killedAfter));
    const std::string number = std::to_string(int(c.killedAfter));
    const std::string from = disk.path() + "/src" + number;
    const std::string into = other.file("into" + number);
    fs::create_directories(into);
    folders << QByteArray::fromStdString(from) << QByteArray::fromStdString(into);
    ASSERT_NE(killedMoving(from + "/item", into + "/item", c.killedAfter), -1);

    settings.reopen();
    TransferFolders::sweepRecorded();
    EXPECT_TRUE(hiddenEntriesIn(from).empty());
    EXPECT_TRUE(hiddenEntriesIn(into).empty());
    const std::string whole = c.sourceStays ? from + "/item" : into + "/item";
    const std::string gone = c.sourceStays ? into + "/item" : from + "/item";
    ASSERT_TRUE(fs::exists(fs::symlink_status(whole))) << whole;
    EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
    EXPECT_EQ(TreeListing::of(whole), before[int(c.killedAfter)].first);
    EXPECT_EQ(TreeListing::contents(whole), before[int(c.killedAfter)].second);
  }

  fs::remove(disk.path() + "/filler");
  dir.makeDir("later");
  ASSERT_TRUE(TransferFolders::remember({QByteArray::fromStdString(dir.file("later"))}));
  EXPECT_TRUE(fs::is_empty(TransferFolders::notesFolder().toStdString()));
  settings.reopen();
  const QList<QByteArray> recorded = TransferFolders::recorded();
  for (const QByteArray& folder : folders) EXPECT_TRUE(recorded.contains(folder)) << folder.toStdString();
}

// A drive's top folder, where a killed move left a source aside, stays
// recorded while the drive is unmounted and its mount point is an empty
// folder of another file system, however many folders come after it; the
// first start once it is mounted again, as another device, gives the source
// its name back, and only then, holding nothing of ours, it leaves the list
// past the newest.
// A folder listed the earlier way, without its file system, is still read.
TEST(TransferFolders, AnUnmountedDrivesEmptyMountPointStaysRecorded) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  ScratchMount drive(dir.path(), "8m", ScratchMount::Kind::ext4Image);
  if (!drive.mounted()) GTEST_SKIP() << drive.why();
  dir.makeDir("config");
  dir.makeDir("earlier");
  StandardSettingsFile settings(dir.file("config"));
  const QByteArray earlier = QByteArray::fromStdString(dir.file("earlier"));
  UserDefaults::standard()->setValue(TransferFolders::kKey, QVariantList{earlier});
  ASSERT_TRUE(UserDefaults::standard()->synchronize());
  settings.reopen();
  ASSERT_EQ(TransferFolders::recorded(), QList<QByteArray>{earlier});

  SampleItemTree::make(drive.path() + "/item");
  const auto listing = TreeListing::of(drive.path() + "/item");
  const auto contents = TreeListing::contents(drive.path() + "/item");
  fs::create_directory(other.file("into"));
  ASSERT_NE(killedMoving(drive.path() + "/item", other.file("into/item"), ItemMover::Step::setAside), -1);
  struct stat mounted {};
  ASSERT_EQ(::stat(drive.path().c_str(), &mounted), 0);
  ASSERT_EQ(::umount2(drive.path().c_str(), 0), 0);
  ASSERT_TRUE(fs::is_empty(drive.path())) << "the mount point stays behind";

  for (int folder = 0; folder < 40; ++folder) {
    dir.makeDir("run/f" + std::to_string(folder));
    ASSERT_TRUE(TransferFolders::remember({QByteArray::fromStdString(dir.file("run/f" + std::to_string(folder)))}));
  }
  settings.reopen();
  const QByteArray top = QByteArray::fromStdString(drive.path());
  ASSERT_TRUE(TransferFolders::recorded().contains(top));
  EXPECT_FALSE(TransferFolders::recorded().contains(earlier)) << "it held nothing of ours";

  // Plugged in again, the drive comes back as another device: the loop
  // device it had is held by another image meanwhile. The kernel lets a
  // loop device go some time after its last unmount, so the holder waits
  // for that very device rather than taking the first free one, which may
  // be another while the old one is still being let go.
  const std::string image = dir.file("scratch-image");
  const std::string holder = dir.file("holder-image");
  const std::string loopDevice = "/dev/loop" + std::to_string(minor(mounted.st_dev));
  ASSERT_EQ(major(mounted.st_dev), 7u) << "an image mounted through a loop device";
  ASSERT_EQ(std::system(("truncate -s 1m '" + holder + "'").c_str()), 0);
  const std::string holdTheDevice = "for try in $(seq 100); do losetup '" + loopDevice + "' '" + holder +
                                    "' 2>/dev/null && exit 0; losetup '" + loopDevice +
                                    "' >/dev/null 2>&1 && ! losetup --associated '" + image +
                                    "' | grep -q . && exit 0; sleep 0.05; done; exit 1";
  ASSERT_EQ(std::system(holdTheDevice.c_str()), 0)
      << loopDevice << " was never let go, nor taken by another image";
  const auto detachHolder = qScopeGuard([&] {
    [[maybe_unused]] const int detached = std::system(
        ("losetup --associated '" + holder + "' --noheadings --output NAME | xargs -r -n1 losetup --detach").c_str());
  });
  ASSERT_EQ(std::system(("mount -o loop,nosuid,nodev '" + image + "' '" + drive.path() + "'").c_str()), 0);
  struct stat again {};
  ASSERT_EQ(::stat(drive.path().c_str(), &again), 0);
  EXPECT_NE(again.st_dev, mounted.st_dev) << "the drive came back as the same device";
  TransferFolders::sweepRecorded();
  ASSERT_TRUE(fs::exists(drive.path() + "/item")) << "given its name back";
  EXPECT_EQ(TreeListing::of(drive.path() + "/item"), listing);
  EXPECT_EQ(TreeListing::contents(drive.path() + "/item"), contents);
  EXPECT_TRUE(hiddenEntriesIn(drive.path()).empty());
  EXPECT_TRUE(hiddenEntriesIn(other.file("into")).empty());

  dir.makeDir("later");
  ASSERT_TRUE(TransferFolders::remember({QByteArray::fromStdString(dir.file("later"))}));
  EXPECT_FALSE(TransferFolders::recorded().contains(top));
}

// A partial copy made by a live process of another pid namespace, whose pid
// there names another process here, is not taken for stale: a sweep from
// here leaves it.
TEST(TransferTemporary, ALivePartialOfAnotherPidNamespaceStays) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a pid namespace";
  TempDir dir;
  int made[2], release[2];
  ASSERT_EQ(pipe(made), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(made[0]);
    close(release[1]);
    if (unshare(CLONE_NEWPID) != 0) _exit(1);
    // The first child in the new namespace is its pid 1.
    const pid_t inner = fork();
    if (inner == 0) {
      const QByteArray mark = TransferTemporary::makeMark();
      const int folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      makeLeftCopy(dir.file(TransferTemporary::partialName(mark).toStdString()));
      TransferRecord::make(folder, mark.toStdString(), "item");
      [[maybe_unused]] const ssize_t told = write(made[1], "m", 1);
      char byte;
      [[maybe_unused]] const ssize_t waited = read(release[0], &byte, 1);
      _exit(0);
    }
    waitpid(inner, nullptr, 0);
    _exit(0);
  }
  close(made[1]);
  close(release[0]);
  char byte = 0;
  const bool partialMade = read(made[0], &byte, 1) == 1;
  std::vector<std::string> left;
  if (partialMade) {
    TransferTemporary::sweep(QByteArray::fromStdString(dir.path()));
    left = temporaryFolderNames(dir.path());
  }
  close(release[1]);
  close(made[0]);
  waitpid(child, nullptr, 0);
  if (!partialMade) GTEST_SKIP() << "no new pid namespace could be made";
  ASSERT_EQ(left.size(), 2u) << "the partial copy and its record stay";
  EXPECT_TRUE(left[1].starts_with(TransferTemporary::kPrefix)) << left[1];
}

// Makes a new time namespace whose boot time is a day later than this
// one's and goes on in a child of this process, the first in it, this
// process waiting for that child and ending with it; false when no
// namespace could be made.
bool continueInNewTimeNamespace() {
  if (unshare(CLONE_NEWTIME) != 0) return false;
  // Set before any process is in it.
  const int offsets = open("/proc/self/timens_offsets", O_WRONLY | O_CLOEXEC);
  const std::string dayLater = "boottime 86400 0\n";
  const bool shifted = offsets >= 0 && write(offsets, dayLater.data(), dayLater.size()) == ssize_t(dayLater.size());
  if (offsets >= 0) close(offsets);
  if (!shifted) return false;
  const pid_t inner = fork();
  if (inner < 0) return false;
  if (inner == 0) return true;
  waitpid(inner, nullptr, 0);
  _exit(0);
}

// Copies `source` to `destination` in a child process running under a
// program name of its own, as a second program of the same user would (in
// a time namespace of its own when `ownTimeNamespace`), calling `meanwhile`
// here once the hidden copy is made and before it is checked and put in
// place. Answers the copy's outcome as the child saw it: "ok", "not whole",
// the errno's name, or nothing when the child ended without a word.
std::string copyByAnotherProgram(const std::string& source, const std::string& destination,
                                 const std::function<void(const std::string& hiddenCopy)>& meanwhile,
                                 bool ownTimeNamespace = false) {
  int made[2], resume[2], told[2];
  if (pipe(made) != 0 || pipe(resume) != 0 || pipe(told) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    for (const int fd : {made[0], resume[1], told[0]}) close(fd);
    if (ownTimeNamespace && !continueInNewTimeNamespace()) _exit(1);
    prctl(PR_SET_NAME, "other-copier");
    const FileOperationOutcome outcome = HiddenCopy::copyItem(
        QByteArray::fromStdString(source), QByteArray::fromStdString(destination), [&](const QByteArray& hidden) {
          [[maybe_unused]] const ssize_t sent = write(made[1], hidden.constData(), size_t(hidden.size()));
          close(made[1]);
          char byte;
          [[maybe_unused]] const ssize_t waited = read(resume[0], &byte, 1);
        });
    const std::string answer = outcome.succeeded()    ? "ok"
                               : outcome.copyNotWhole ? "not whole"
                                                      : strerrorname_np(outcome.errnum);
    [[maybe_unused]] const ssize_t sent = write(told[1], answer.data(), answer.size());
    _exit(0);
  }
  close(made[1]);
  close(resume[0]);
  close(told[1]);
  char hidden[PATH_MAX] = {};
  const ssize_t length = read(made[0], hidden, sizeof hidden - 1);
  if (length > 0) meanwhile(std::string(hidden, size_t(length)));
  close(resume[1]);
  char answer[64] = {};
  [[maybe_unused]] const ssize_t got = read(told[0], answer, sizeof answer - 1);
  for (const int fd : {made[0], told[0]}) close(fd);
  waitpid(child, nullptr, 0);
  return answer;
}

// A copy made by another program of the same user is alive as long as its
// process is: a sweep from here leaves its hidden copy, which is then put in
// place whole. A hidden copy that lost or gained entries, or data, before it
// was put in place fails its item, says why and leaves nothing behind.
TEST(TransferTemporary, AnotherProgramsCopyIsNeverSweptAndIsPutInPlaceOnlyWhole) {
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  const auto listing = TreeListing::of(dir.file("item"));
  const auto contents = TreeListing::contents(dir.file("item"));
  struct Case {
    const char* what;
    std::function<void(const std::string& hidden)> meanwhile;
    const char* answer;
  };
  const Case cases[] = {
      {"swept from here", [&](const std::string&) { TransferTemporary::sweep(QByteArray::fromStdString(dir.file("into"))); },
       "ok"},
      {"an entry removed", [](const std::string& hidden) { fs::remove(hidden + "/sub/deeper/data.bin"); }, "not whole"},
      {"a folder removed", [](const std::string& hidden) { fs::remove_all(hidden + "/sub"); }, "not whole"},
      {"a file cut short", [](const std::string& hidden) { truncate((hidden + "/plain.txt").c_str(), 10); },
       "not whole"},
      {"an entry added", [](const std::string& hidden) { SampleItemTree::writeFile(hidden + "/stray", "x"); },
       "not whole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directory(dir.file("into"));
    EXPECT_EQ(copyByAnotherProgram(dir.file("item"), dir.file("into/item"), c.meanwhile), c.answer);
    if (std::string(c.answer) == "ok") {
      EXPECT_EQ(TreeListing::of(dir.file("into/item")), listing);
      EXPECT_EQ(TreeListing::contents(dir.file("into/item")), contents);
      EXPECT_EQ(temporaryFolderNames(dir.file("into")), std::vector<std::string>{"item"});
    } else {
      EXPECT_TRUE(temporaryFolderNames(dir.file("into")).empty()) << "the copy and its record are taken back";
    }
    EXPECT_EQ(TreeListing::of(dir.file("item")), listing);
    fs::remove_all(dir.file("into"));
  }
}

// A copy made by a process of another time namespace, whose boot time is a
// day later (so that the start tick it reads of itself differs from the one
// read of it here), is alive as long as its process is: a sweep from here
// leaves its hidden copy, which is then put in place whole. Once that
// process is killed and gone, a sweep from here clears its hidden copy.
TEST(TransferTemporary, ACopyMadeInAnotherTimeNamespaceIsSweptOnlyOnceItsMakerIsGone) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a time namespace";
  if (!fs::exists("/proc/self/ns/time")) GTEST_SKIP() << "no time namespaces here";
  TempDir dir;
  SampleItemTree::make(dir.file("item"));
  const auto listing = TreeListing::of(dir.file("item"));
  const auto contents = TreeListing::contents(dir.file("item"));
  const auto sweep = [&] { TransferTemporary::sweep(QByteArray::fromStdString(dir.file("into"))); };
  // The maker's pid and start tick as its mark tells them.
  const auto makerOf = [](const std::string& hidden) {
    std::string mark = fs::path(hidden).filename().string().substr(TransferTemporary::kPrefix.size());
    mark = mark.substr(mark.find('-') + 1);
    const pid_t pid = std::stoi(mark.substr(0, mark.find('-')));
    return std::pair(pid, std::stoull(mark.substr(mark.find('-') + 1)));
  };
  bool shifted = false;
  const auto sweptWhileLive = [&](const std::string& hidden) {
    const auto [pid, ticks] = makerOf(hidden);
    ProcessStart readHere;
    shifted = ProcessStart::of(pid, readHere) == 0 && readHere.ticks != ticks;
    sweep();
  };
  const auto sweptOnceKilled = [&](const std::string& hidden) {
    const pid_t pid = makerOf(hidden).first;
    kill(pid, SIGKILL);
    // Gone once its parent has reaped it.
    for (int waited = 0; kill(pid, 0) == 0 && waited < 5000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sweep();
  };
  fs::create_directory(dir.file("into"));
  EXPECT_EQ(copyByAnotherProgram(dir.file("item"), dir.file("into/item"), sweptWhileLive, true), "ok");
  EXPECT_TRUE(shifted) << "the maker's start tick reads the same here";
  EXPECT_EQ(TreeListing::of(dir.file("into/item")), listing);
  EXPECT_EQ(TreeListing::contents(dir.file("into/item")), contents);
  EXPECT_EQ(temporaryFolderNames(dir.file("into")), std::vector<std::string>{"item"});

  fs::remove_all(dir.file("into/item"));
  EXPECT_EQ(copyByAnotherProgram(dir.file("item"), dir.file("into/item"), sweptOnceKilled, true), "");
  EXPECT_TRUE(temporaryFolderNames(dir.file("into")).empty()) << "the hidden copy and its record are cleared";
  EXPECT_EQ(TreeListing::of(dir.file("item")), listing);
}

// A record longer than a link keeps in its inode on ext4 is kept in pieces
// that each fit there, read back whole and dropped whole; pieces a drop cut
// short left behind are swept once their maker is gone.
TEST(TransferRecord, ALongRecordIsKeptInPiecesThatNeedNoBlock) {
  TempDir dir;
  const int folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const QByteArray text = "8:1:2a/" + QByteArray(255, 'n');
  const GoneProcess gone = GoneProcess::make();
  const std::string mark = gone.mark();
  ASSERT_EQ(TransferRecord::make(folder, mark, text), 0);
  EXPECT_EQ(TransferRecord::read(folder, mark), text);
  const std::vector<std::string> pieces = temporaryFolderNames(dir.path());
  EXPECT_EQ(pieces.size(), 5u);
  for (const std::string& piece : pieces) EXPECT_LE(fs::read_symlink(dir.file(piece)).string().size(), 59u) << piece;
  EXPECT_EQ(TransferRecord::make(folder, mark, text), EEXIST);
  EXPECT_EQ(temporaryFolderNames(dir.path()), pieces) << "another record's pieces stay";
  ASSERT_EQ(TransferRecord::drop(folder, mark), 0);
  EXPECT_TRUE(temporaryFolderNames(dir.path()).empty());

  ASSERT_EQ(TransferRecord::make(folder, mark, text), 0);
  unlink(dir.file(TransferRecord::nameFor(mark).toStdString()).c_str());
  EXPECT_EQ(TransferRecord::read(folder, mark), std::nullopt);
  TransferTemporary::sweep(folder);
  EXPECT_TRUE(temporaryFolderNames(dir.path()).empty());
  close(folder);
}

// A destination folder that refuses the copy's record (immutable: even root
// may make nothing there) fails the copy before anything is copied, and the
// failure names that folder, as one that could not be written, never the
// destination that was not made.
TEST(TransferTemporary, ARefusedRecordNamesTheDestinationsFolder) {
  TempDir dir;
  SampleItemTree::writeFile(dir.file("item"), "data");
  dir.makeDir("into");
  InodeFlags immutable(dir.file("into"), FS_IMMUTABLE_FL);
  if (!immutable.set()) GTEST_SKIP() << "the temporary folder's file system keeps no inode flags";
  const FileOperationOutcome outcome =
      HiddenCopy::copyItem(QByteArray::fromStdString(dir.file("item")), QByteArray::fromStdString(dir.file("into/item")));
  EXPECT_EQ(outcome.errnum, EPERM);
  EXPECT_EQ(outcome.path.toStdString(), dir.file("into"));
  EXPECT_TRUE(outcome.folderNotWritten);
  EXPECT_TRUE(fs::is_empty(dir.file("into")));
}
