#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "GoneProcess.h"
#include "RunningProcess.h"
#include "TempDir.h"
#include "TestRunId.h"
#include "TestRunNames.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr char kSetpriv[] = "/usr/bin/setpriv";

QStringList asNobody(const QString& program) {
  return {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), program};
}

// Waits until `pid` runs with `run` in its environment: false when it
// ended or never did.
bool carriesTheRun(qint64 pid, const std::string& run) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<RunningProcess> process = RunningProcess::of(pid_t(pid));
    if (!process || process->ended()) return false;
    if (process->run == run) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool stillRuns(qint64 pid) {
  const std::optional<RunningProcess> process = RunningProcess::of(pid_t(pid));
  return process && !process->ended();
}

}  // namespace

// A run of this program started as another user (nobody), as a test that
// posts as a stranger starts one, is that run's guest: its sweep takes only
// what carries its own id. Nobody's folder named as a gone run's (a file in
// it) and nobody's process carrying a gone run's id stay, though both are
// the guest's user's; the guest's own folders go.
TEST(GuestRunSweep, ARunStartedAsAnotherUserTakesOnlyWhatCarriesItsOwnId) {
  if (::getuid() != 0 || ::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "needs root and setpriv";
  TempDir base;
  // Open to every user, as /tmp is: the guest makes its folders there.
  ASSERT_EQ(::chmod(base.path().c_str(), 01777), 0);
  const GoneProcess gone = GoneProcess::make();
  const std::string run = std::to_string(gone.pid) + "s" + std::to_string(gone.ticks);
  std::string lookAlike = TestRunNames::temporaryFolderPattern(base.path(), "test", run);
  ASSERT_NE(::mkdtemp(lookAlike.data()), nullptr);
  const std::string kept = lookAlike + "/kept";
  QFile file(QString::fromStdString(kept));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_EQ(::chown(kept.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(lookAlike.c_str(), kNobody, kNobody), 0);

  QProcess sleeper;
  QProcessEnvironment carrying;
  carrying.insert(QString::fromLatin1(TestRunId::kVariable), QString::fromStdString(run));
  sleeper.setProcessEnvironment(carrying);
  sleeper.start(QString::fromLatin1(kSetpriv), asNobody(QStringLiteral("/bin/sleep")) << QStringLiteral("120"));
  ASSERT_TRUE(sleeper.waitForStarted());
  ASSERT_TRUE(carriesTheRun(sleeper.processId(), run));

  QProcess guest;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), base.qpath());
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  guest.setProcessEnvironment(environment);
  guest.setProcessChannelMode(QProcess::ForwardedChannels);
  // No test of its own: the sweeps at its start and at its end are all it
  // does.
  guest.start(QString::fromLatin1(kSetpriv), asNobody(QCoreApplication::applicationFilePath())
                                                 << QStringLiteral("--gtest_filter=NoTest.AtAll"));
  ASSERT_TRUE(guest.waitForFinished(120000));
  EXPECT_EQ(guest.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(guest.exitCode(), 0);

  struct stat status {};
  EXPECT_EQ(::lstat(kept.c_str(), &status), 0) << "nobody's look-alike folder went";
  EXPECT_TRUE(stillRuns(sleeper.processId())) << "nobody's process carrying a look-alike id was killed";
  const QStringList left =
      QDir(base.qpath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), lookAlike.substr(base.path().size() + 1))
      << "the guest left folders of its own";
  sleeper.kill();
  sleeper.waitForFinished();
}
