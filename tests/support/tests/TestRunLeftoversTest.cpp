#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FileContent.h"
#include "GoneProcess.h"
#include "RunningProcess.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TestRunId.h"
#include "TestRunLeftovers.h"
#include "TestRunNames.h"

namespace fs = std::filesystem;

namespace {

// Another local user no test shares.
constexpr uid_t kOtherUser = 65533;

bool mountTmpfs(const std::string& point) {
  return ::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=1m") == 0;
}

std::string idOf(const GoneProcess& gone) { return std::to_string(gone.pid) + "s" + std::to_string(gone.ticks); }

// A process that sleeps, started with only the run variable naming `run` in
// its environment, as `uid` (this process's user when not given); it ends
// with this process.
pid_t sleeperCarrying(const std::string& run, std::optional<uid_t> uid = std::nullopt) {
  const std::string variable = std::string(TestRunId::kVariable) + "=" + run;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (uid && (::setgroups(0, nullptr) != 0 || ::setresgid(*uid, *uid, *uid) != 0 || ::setresuid(*uid, *uid, *uid) != 0))
    ::_exit(3);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(3);
  char* const environment[] = {const_cast<char*>(variable.c_str()), nullptr};
  ::execle("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr), environment);
  ::_exit(127);
}

// Waits until `pid` runs with `run` in its environment: false when it ended.
bool carriesTheRun(pid_t pid, const std::string& run) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<RunningProcess> process = RunningProcess::of(pid);
    if (!process || process->ended()) return false;
    if (process->run == run) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Whether `pid`, a child of this process that would sleep on, has ended
// (the sweep may have reaped it already); one still running is ended here.
bool ended(pid_t pid) {
  const pid_t reaped = ::waitpid(pid, nullptr, WNOHANG);
  if (reaped == pid || (reaped < 0 && errno == ECHILD)) return true;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return false;
}

// A gone run's folder holds a mount point, and another file system is
// mounted over the folder itself, holding a link of that name to a mount
// of someone else's: the mount point's path, as the mount table gives it,
// now leads through the link. The sweep unmounts the run's mounts without
// following it, and someone else's mount stays.
TEST(TestRunLeftovers, TheSweepUnmountsNoMountALinkLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  TempDir base;
  ScratchMount others(base.path(), "1m");
  if (!others.mounted()) GTEST_SKIP() << others.why();
  QFile kept(QString::fromStdString(others.path() + "/kept"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  const GoneProcess gone = GoneProcess::make();
  const std::string run = idOf(gone);
  std::string folder = TestRunNames::temporaryFolderPattern(base.path(), "test", run);
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  ASSERT_EQ(::mkdir((folder + "/mnt").c_str(), 0700), 0);
  ASSERT_TRUE(mountTmpfs(folder + "/mnt"));
  ASSERT_TRUE(mountTmpfs(folder));
  ASSERT_EQ(::symlink(others.path().c_str(), (folder + "/mnt").c_str()), 0);

  TestRunLeftovers::removeGoneRuns({base.path()});
  EXPECT_TRUE(QFile::exists(QString::fromStdString(others.path() + "/kept"))) << "someone else's mount went";
  EXPECT_FALSE(fileContent(QStringLiteral("/proc/self/mountinfo")).contains(QByteArray::fromStdString(run)));
  EXPECT_NE(::access(folder.c_str(), F_OK), 0) << "the run's folder stays";
}

// A folder named as a gone run's, but not one a run made in a temporary
// folder (here, in one of this run's), is someone else's: what is mounted
// in it stays.
TEST(TestRunLeftovers, TheSweepUnmountsNothingInAFolderThatOnlyHasARunsName) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  TempDir base;
  const GoneProcess gone = GoneProcess::make();
  const std::string run = idOf(gone);
  std::string folder = TestRunNames::temporaryFolderPattern(base.path(), "test", run);
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  ScratchMount named(folder, "1m");
  if (!named.mounted()) GTEST_SKIP() << named.why();
  QFile kept(QString::fromStdString(named.path() + "/kept"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();

  TestRunLeftovers::removeGoneRuns(TestRunLeftovers::temporaryBases());
  EXPECT_TRUE(kept.exists()) << "the mount went";
}

// A folder named as a gone run's right in a temporary folder is the run's
// only when it is this user's: another user's look-alike stays, as does a
// process of another user that carries the gone run's id. This user's own
// go.
TEST(TestRunLeftovers, TheSweepTakesOnlyWhatIsTheSweepingUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempDir base;
  const GoneProcess gone = GoneProcess::make();
  const std::string run = idOf(gone);
  std::string own = TestRunNames::temporaryFolderPattern(base.path(), "test", run);
  std::string others = own;
  ASSERT_NE(::mkdtemp(own.data()), nullptr);
  ASSERT_NE(::mkdtemp(others.data()), nullptr);
  ASSERT_EQ(::chown(others.c_str(), kOtherUser, kOtherUser), 0);
  const pid_t ownProcess = sleeperCarrying(run);
  const pid_t othersProcess = sleeperCarrying(run, kOtherUser);
  ASSERT_TRUE(carriesTheRun(ownProcess, run));
  ASSERT_TRUE(carriesTheRun(othersProcess, run));

  TestRunLeftovers::removeGoneRuns({base.path()});
  EXPECT_NE(::access(own.c_str(), F_OK), 0) << "the run's own folder stays";
  EXPECT_EQ(::access(others.c_str(), F_OK), 0) << "another user's folder went";
  EXPECT_TRUE(ended(ownProcess)) << "the run's own process was left";
  EXPECT_FALSE(ended(othersProcess)) << "another user's process was killed";
}

// Copies `from` into `to` as `cp -a` does, quietly, going on past what
// vanishes meanwhile: other programs keep changing /etc as it is copied.
void copyQuietly(const std::string& from, const std::string& to) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::freopen("/dev/null", "w", stderr);
    ::execl("/bin/cp", "cp", "-a", from.c_str(), to.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child > 0) ::waitpid(child, nullptr, 0);
}

// Puts a copy of /etc, in `scratch`, over /etc in this process's own mount
// namespace. A copy rather than an overlay: the account tools of other runs
// keep changing the real /etc (their lock files come and go), which an
// overlay would show. The copy leaves out the locks held as it was made.
bool privateCopyOfEtc(const std::string& scratch) {
  const std::string copy = scratch + "/etc";
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", scratch.c_str(), "tmpfs", 0, "size=64m") != 0)
    return false;
  copyQuietly("/etc", copy);
  std::error_code error;
  for (const char* accountFile : {"passwd", "shadow", "group", "gshadow", "login.defs"}) {
    if (!fs::is_regular_file(copy + "/" + accountFile, error)) return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(copy, error)) {
    if (entry.path().extension() == ".lock") fs::remove(entry.path(), error);
  }
  return ::mount(copy.c_str(), "/etc", nullptr, MS_BIND, nullptr) == 0;
}

// In a mount namespace of its own, over a copy of /etc that it alone
// writes: makes an account of the gone run `run`, locks `accountFile` as
// another program holding it would, lets go of it after a moment, and
// removes what the run left, as its parent does once the run has ended
// (once, where a test program's sweep looks a few times). Exit status 0
// when the account went, 1 when it stayed, 2 when that could not be set up.
[[noreturn]] void sweepAnAccountWhileAFileIsLocked(const std::string& run, const std::string& accountFile,
                                                   const std::string& scratch) {
  if (!privateCopyOfEtc(scratch)) ::_exit(2);
  const std::string name = TestRunNames::account(run, 'q');
  const std::string comment = TestRunNames::accountComment(run);
  const pid_t made = ::fork();
  if (made == 0) {
    ::execl("/usr/sbin/useradd", "useradd", "--no-create-home", "--comment", comment.c_str(), name.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (made < 0 || ::waitpid(made, &status, 0) != made || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ::_exit(2);
  // The lock file names a live process: this one.
  const std::string lockPath = "/etc/" + accountFile + ".lock";
  const int lock = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  const std::string pid = std::to_string(::getpid());
  if (lock < 0 || ::write(lock, pid.data(), pid.size()) != ssize_t(pid.size())) ::_exit(2);
  ::close(lock);
  std::thread release([lockPath] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::unlink(lockPath.c_str());
  });
  TestRunLeftovers::removeAll(run, {scratch}, false);
  release.join();
  ::_exit(fileContent(QStringLiteral("/etc/passwd")).contains(QByteArray::fromStdString(name + ":")) ? 1 : 0);
}

// Another program holding one of the files userdel updates for a moment (a
// useradd of another run) keeps no account of the run from going: each
// file is held in a private copy of /etc of its own, side by side.
TEST(TestRunLeftovers, TheSweepWaitsForTheAccountFilesToBeLetGo) {
  if (::geteuid() != 0 || ::access("/usr/sbin/useradd", X_OK) != 0) GTEST_SKIP() << "needs root and useradd";
  const std::vector<std::string> accountFiles{"passwd", "shadow", "group", "gshadow", "subuid", "subgid"};
  const GoneProcess gone = GoneProcess::make();
  std::vector<TempDir> scratches(accountFiles.size());
  std::vector<pid_t> children;
  for (size_t row = 0; row < accountFiles.size(); ++row) {
    const pid_t child = ::fork();
    if (child == 0) sweepAnAccountWhileAFileIsLocked(idOf(gone), accountFiles[row], scratches[row].path());
    children.push_back(child);
  }
  std::vector<int> statuses;
  for (const pid_t child : children) {
    int status = 0;
    statuses.push_back(::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  for (size_t row = 0; row < accountFiles.size(); ++row) {
    SCOPED_TRACE("/etc/" + accountFiles[row] + " held");
    if (statuses[row] == 2) GTEST_SKIP() << "no private copy of /etc (mount namespace and tmpfs)";
    EXPECT_EQ(statuses[row], 0) << "the account stayed";
  }
}

}  // namespace
