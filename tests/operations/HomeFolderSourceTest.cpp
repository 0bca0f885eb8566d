#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <optional>

#include "TempDir.h"
#include "desktop/UserDatabase.h"
#include "foundation/PathsGenerator.h"
#include "foundation/StringPaths.h"
#include "operations/SystemFilesChecker.h"
#include "scan/FFoldersController.h"
#include "scan/UserInfo.h"

namespace {

constexpr char kSessionHomeVariable[] = "TREVANT_TEST_SESSION_HOME";

// Run only as the test below starts it, with $HOME at a folder other than
// the account's: every reader of the home answers that folder.
TEST(HomeFolderSourceInNewRun, EveryReaderAnswersTheSessionsHome) {
  const QString home = qEnvironmentVariable(kSessionHomeVariable);
  if (home.isEmpty()) GTEST_SKIP() << "runs in a run started by HomeFolderSource only";
  const QString homesParent = home.left(home.lastIndexOf(u'/'));
  const struct {
    const char* reader;
    QString answer;
    QString expected;
  } cases[] = {
      {"PathsGenerator", PathsGenerator::GetInstance().getHomeDirectory(), home},
      {"the standard favourites", FFoldersController::StandardFolders::system().home, home},
      {"UserInfo", UserInfo().homePath(), home},
      {"the tilde form of a path", StringPaths::pathWithReplasingHomeFolderUsingTilda(home + QStringLiteral("/notes")),
       QStringLiteral("~/notes")},
      {"the system files' own home", QFile::decodeName(SystemFilesChecker::systemSources().ownHome), home},
      {"the system files' homes", QFile::decodeName(SystemFilesChecker::systemSources().homesParent), homesParent},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.reader;
}

// The home folder has one source, the session's: a session whose $HOME
// names another folder than the account's moves every place read from the
// home folder there, as it moves what Qt keeps in this process. Each reader
// keeps the home it read first, so a new run of this program answers.
TEST(HomeFolderSource, EveryReaderAnswersTheSessionsHome) {
  const std::optional<QString> recorded = UserDatabase::recordedHomeFolderPath();
  TempDir dir;
  dir.makeDir("elsewhere/session home");
  const QString home = dir.qpath() + QStringLiteral("/elsewhere/session home");
  ASSERT_NE(recorded.value_or(QString()), home);
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QString::fromLatin1(kSessionHomeVariable), home);
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=HomeFolderSourceInNewRun.*")});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
