#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "TempDir.h"
#include "Unprivileged.h"

// The private folders of a test program (its runtime, data and configuration
// folders, and those of the runs it starts as another user) are removed
// however the run ends, and a run writes nothing into the user's own. Each
// test points $TMPDIR at a folder of its own and looks there.

namespace {

constexpr char kEndingVariable[] = "TREVANT_TEST_RUN_ENDING";
constexpr char kQtSettingsVariable[] = "TREVANT_TEST_RUN_QT_SETTINGS";

// Points $TMPDIR at another folder for the life of the object.
class TemporaryFolderElsewhere {
 public:
  explicit TemporaryFolderElsewhere(const std::string& folder)
      : saved_(qEnvironmentVariableIsSet("TMPDIR") ? std::optional<QByteArray>(qgetenv("TMPDIR")) : std::nullopt) {
    qputenv("TMPDIR", QByteArray::fromStdString(folder));
  }
  ~TemporaryFolderElsewhere() {
    if (saved_)
      qputenv("TMPDIR", *saved_);
    else
      qunsetenv("TMPDIR");
  }
  TemporaryFolderElsewhere(const TemporaryFolderElsewhere&) = delete;
  TemporaryFolderElsewhere& operator=(const TemporaryFolderElsewhere&) = delete;

 private:
  std::optional<QByteArray> saved_;
};

QStringList leftIn(const std::string& folder) {
  return QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

// Run only as the new run below starts it: ends this run the way it is told.
TEST(TestRunEnding, EndsAsTold) {
  const char* ending = std::getenv(kEndingVariable);
  if (ending == nullptr) GTEST_SKIP() << "ends a run started by TestRunFolders only";
  const std::string how = ending;
  if (how == "exit") std::_Exit(7);
  if (how == "abort") std::abort();
  if (how == "terminate") ::raise(SIGTERM);
  FAIL() << "no such ending: " << how;
}

// A new run of this program that ends by _exit, abort or a signal leaves
// nothing in the temporary folder, and its end is told as it was.
TEST(TestRunFolders, ARunLeavesNoFolderHoweverItEnds) {
  const struct {
    const char* ending;
    QProcess::ExitStatus status;
    int code;  // the exit code of a normal exit
  } cases[] = {
      {"exit", QProcess::NormalExit, 7},
      {"abort", QProcess::CrashExit, 0},
      {"terminate", QProcess::CrashExit, 0},
  };
  for (const auto& c : cases) {
    TempDir temporary;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.qpath());
    environment.insert(QString::fromLatin1(kEndingVariable), QString::fromLatin1(c.ending));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=TestRunEnding.EndsAsTold")});
    ASSERT_TRUE(run.waitForFinished(60000)) << c.ending;
    EXPECT_EQ(run.exitStatus(), c.status) << c.ending;
    if (c.status == QProcess::NormalExit) {
      EXPECT_EQ(run.exitCode(), c.code) << c.ending;
    }
    EXPECT_EQ(leftIn(temporary.path()), QStringList()) << c.ending;
  }
}

// A run started as another user, ended by the work it was given, leaves
// none of its folders either.
TEST(TestRunFolders, ARunAsAnotherUserLeavesNoFolderWhenItsWorkEndsIt) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to drop to nobody";
  TempDir temporary;
  // Open to every user, as /tmp is: the new run could make its folders there.
  ASSERT_EQ(::chmod(temporary.path().c_str(), 01777), 0);
  std::string answer;
  {
    const TemporaryFolderElsewhere elsewhere(temporary.path());
    answer = runUnprivilegedInNewProcess([]() -> std::string { std::_Exit(5); });
  }
  EXPECT_EQ(answer.rfind("child failed", 0), 0u) << answer;
  EXPECT_EQ(leftIn(temporary.path()), QStringList());
}

// Run only as the test below starts it: keeps what Qt's file dialog keeps of
// its own, as the folder panel's dialog does.
TEST(TestRunQtSettings, WritesAFileDialogsHistory) {
  if (std::getenv(kQtSettingsVariable) == nullptr) GTEST_SKIP() << "runs in a run started by TestRunFolders only";
  QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
  settings.setValue(QStringLiteral("FileDialog/history"), QStringList{QStringLiteral("/tmp/gone")});
  settings.sync();
  EXPECT_EQ(settings.status(), QSettings::NoError);
  EXPECT_TRUE(QFile::exists(settings.fileName())) << settings.fileName().toStdString();
}

// A run keeps Qt's own settings in its private configuration folder, which
// goes at its end: nothing lands in the home, whether the session names its
// configuration folder or leaves it to the default.
TEST(TestRunFolders, QtsOwnSettingsStayOutOfTheUsersConfiguration) {
  for (const bool sessionNamesIt : {false, true}) {
    TempDir temporary;
    TempDir home;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.qpath());
    environment.insert(QStringLiteral("HOME"), home.qpath());
    if (sessionNamesIt) {
      environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.qpath() + QStringLiteral("/.config"));
    } else {
      environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    }
    environment.insert(QString::fromLatin1(kQtSettingsVariable), QStringLiteral("1"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=TestRunQtSettings.*")});
    ASSERT_TRUE(run.waitForFinished(60000)) << sessionNamesIt;
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << sessionNamesIt;
    EXPECT_EQ(run.exitCode(), 0) << sessionNamesIt;
    EXPECT_EQ(leftIn(home.path()), QStringList()) << sessionNamesIt;
    EXPECT_EQ(leftIn(temporary.path()), QStringList()) << sessionNamesIt;
  }
}

// A run's folder is removed whatever a test left in it: folders it locked,
// and links, as links: a link to another folder leaves that folder, its
// entries and its mode as they were.
TEST(TestRunFolders, ARemovedTreeTakesLockedFoldersAndLinksButNothingTheyLeadTo) {
  TempDir dir, outside;
  outside.writeFile("kept", 3);
  ASSERT_EQ(::chmod(outside.path().c_str(), 0755), 0);
  const std::string tree = dir.file("tree");
  dir.writeFile("tree/locked/inner/file", 3);
  ASSERT_EQ(::symlink(outside.path().c_str(), (tree + "/link").c_str()), 0);
  ASSERT_EQ(::symlink(outside.path().c_str(), (tree + "/locked/inner/link").c_str()), 0);
  ASSERT_EQ(::chmod((tree + "/locked/inner").c_str(), 0), 0);
  ASSERT_EQ(::chmod((tree + "/locked").c_str(), 0), 0);
  TempDir::removeTree(tree);
  struct stat status {};
  EXPECT_NE(::lstat(tree.c_str(), &status), 0);
  ASSERT_EQ(::stat(outside.path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0755u);
  EXPECT_EQ(::stat(outside.file("kept").c_str(), &status), 0);
}
