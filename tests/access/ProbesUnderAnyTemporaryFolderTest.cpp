#include <gtest/gtest.h>
#include <unistd.h>

#include <QStringList>

#include "NewTestRun.h"

// The probes' tests, which read as another user what they made there, pass
// whatever the temporary folder is: the other user's process gets one of its
// own, and its folders lie where that user may make them.
TEST(AccessProbesAsAnotherUser, PassUnderAnyTemporaryFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to probe as another user";
  const QStringList failing = NewTestRun::temporaryFoldersFailing(
      QStringLiteral("FullDiskProbe.*:OptionallyAccessibleFolderProbe.*:ReadAccessProbe.*"));
  EXPECT_EQ(failing.join(QLatin1Char('\n')).toStdString(), "");
}
