#include <gtest/gtest.h>

#include <QDir>
#include <QProcessEnvironment>
#include <QString>

#include "NewTestRun.h"
#include "TempDir.h"
#include "TestRunId.h"

namespace {

// Run only as the test below starts it: the bus this program's tests talk
// on is the program's own, in a folder of its run.
TEST(ProgramSessionBusInNewRun, IsTheRunsOwn) {
  if (!qEnvironmentVariableIsSet("TREVANT_TEST_BUS_CHECK")) GTEST_SKIP() << "runs in a run that a test starts";
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_TRUE(address.startsWith(QStringLiteral("unix:path=")) &&
              address.contains(QStringLiteral("/trevant-bus-") + QString::fromStdString(TestRunId::current()) + '-'))
      << address.toStdString();
}

// Each test program has a bus of its own, however long the temporary
// folder's path is: a socket's path has room for 107 bytes only.
TEST(ProgramSessionBus, EachProgramHasItsOwnWhateverTheTemporaryFolder) {
  TempDir temporary;
  for (const int length : {1, 40, 80}) {
    SCOPED_TRACE("a temporary folder of " + std::to_string(temporary.path().size() + 1 + length) + " bytes");
    const QString folder = temporary.qpath() + '/' + QString(length, 'd');
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder);
    environment.insert(QStringLiteral("TREVANT_TEST_BUS_CHECK"), QStringLiteral("1"));
    EXPECT_TRUE(NewTestRun::passes(environment, QStringLiteral("ProgramSessionBusInNewRun.*")));
  }
}

}  // namespace
