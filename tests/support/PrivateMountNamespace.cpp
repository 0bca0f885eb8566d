#include "PrivateMountNamespace.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TestRunLeftovers.h"
#include "mounts/MountInfo.h"

namespace {

// Names the mount namespace the run was started from (its inode): a run
// whose own namespace is another one is in a namespace of its own.
constexpr char kVariable[] = "TREVANT_PRIVATE_MOUNTS_FROM";

// Room for a run whose tests wait out their own limits on a busy machine.
constexpr int kRunLimitMs = 150000;

// The exit status of a run that could not have a namespace of its own.
constexpr int kNoNamespace = 121;

ino_t ownNamespace() {
  struct stat info {};
  return ::stat("/proc/self/ns/mnt", &info) == 0 ? info.st_ino : 0;
}

bool isStrictlyInside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// A FUSE drive, or anything mounted inside a temporary folder, as other
// test runs mount them; never one that holds a temporary folder itself.
bool isOtherRunsMount(const MountEntry& mount, const std::vector<std::string>& bases) {
  const std::string point = mount.mountPoint.toStdString();
  const bool holdsABase = std::any_of(bases.begin(), bases.end(), [&](const std::string& base) {
    return base == point || isStrictlyInside(base, point);
  });
  if (holdsABase) return false;
  if (mount.fsType == "fuse" || mount.fsType == "fuseblk" || mount.fsType.startsWith("fuse.")) return true;
  return std::any_of(bases.begin(), bases.end(), [&](const std::string& base) { return isStrictlyInside(point, base); });
}

}  // namespace

bool PrivateMountNamespace::isThisProcessIn() {
  const QByteArray startedFrom = qgetenv(kVariable);
  return !startedFrom.isEmpty() && startedFrom.toULongLong() != ownNamespace();
}

PrivateMountNamespace::Outcome PrivateMountNamespace::run(const QString& filter) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kVariable), QString::number(ownNamespace()));
  QProcess run;
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::MergedChannels);
  // Between the fork and the program's start: the new run never runs in the
  // machine's namespace, and nothing it mounts travels back to it.
  run.setChildProcessModifier([] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      ::_exit(kNoNamespace);
    }
  });
  run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + filter});
  const bool ended = run.waitForFinished(kRunLimitMs);
  if (!ended) {
    run.kill();
    run.waitForFinished();
  }
  const QByteArray output = run.readAll();
  std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
  std::fflush(stdout);
  if (!ended || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) return Outcome::failed;
  return output.contains("[  SKIPPED ]") ? Outcome::skipped : Outcome::passed;
}

void PrivateMountNamespace::runCurrentTest() {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace is made by root only";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const Outcome outcome =
      run(QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name())));
  if (outcome == Outcome::skipped) GTEST_SKIP() << "the run in a mount namespace of its own skipped (its output above)";
  EXPECT_EQ(outcome, Outcome::passed) << "the run in a mount namespace of its own failed (its output above)";
}

void PrivateMountNamespace::leaveOtherRunsMounts() {
  const std::vector<std::string> bases = TestRunLeftovers::temporaryBases();
  std::vector<std::string> points;
  for (const MountEntry& mount : MountInfo::read(SystemRoots())) {
    if (isOtherRunsMount(mount, bases)) points.push_back(mount.mountPoint.toStdString());
  }
  // The deepest first; whatever is in use goes once it is no longer.
  std::sort(points.begin(), points.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& point : points) ::umount2(point.c_str(), MNT_DETACH | UMOUNT_NOFOLLOW);
}
