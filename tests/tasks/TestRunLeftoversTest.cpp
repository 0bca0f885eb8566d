#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <string>

#include "FileContent.h"
#include "GoneProcess.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TestRunLeftovers.h"
#include "TestRunNames.h"

namespace {

bool mountTmpfs(const std::string& point) {
  return ::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=1m") == 0;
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
  const std::string run = std::to_string(gone.pid) + "s" + std::to_string(gone.ticks);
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
  const std::string run = std::to_string(gone.pid) + "s" + std::to_string(gone.ticks);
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

}  // namespace
