#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryFile>
#include <exception>
#include <sstream>
#include <string>

#include "NewTestRun.h"
#include "TempDir.h"
#include "Unprivileged.h"

namespace {

// As another user: makes a file in its temporary folder and a folder of its
// own with TempDir. Answers what failed.
std::string makesItsTemporaryFiles() {
  std::ostringstream found;
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/file-XXXXXX"));
  if (!file.open()) found << "no file in its temporary folder " << QDir::tempPath().toStdString() << "; ";
  try {
    const TempDir folder;
    folder.writeFile("inner/file", 3);
  } catch (const std::exception& error) {
    found << error.what() << "; ";
  }
  return found.str();
}

}  // namespace

// Work handed to another user, in a forked copy or in a new run of this
// program, has a temporary folder it may write.
TEST(OtherUsersTemporaryFolder, EachWayToAnotherUserGivesOneItMayWrite) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  EXPECT_EQ(runUnprivileged(makesItsTemporaryFiles), "") << "in a forked copy";
  EXPECT_EQ(runUnprivilegedInNewProcess(makesItsTemporaryFiles), "") << "in a new run";
}

// So it does whatever this run's temporary folder is.
TEST(OtherUsersTemporaryFolder, PassUnderAnyTemporaryFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  const QStringList failing = NewTestRun::temporaryFoldersFailing(
      QStringLiteral("OtherUsersTemporaryFolder.*-OtherUsersTemporaryFolder.PassUnderAnyTemporaryFolder"));
  EXPECT_EQ(failing.join(QLatin1Char('\n')).toStdString(), "");
}
