#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <algorithm>
#include <csignal>

#include "ApplicationUnderTest.h"
#include "EventLoop.h"
#include "TempDir.h"
#include "settings/JsonValueCodec.h"
#include "shell/MainWindowCascade.h"

namespace {

// The application started as a user starts it, in a home of its own with
// no settings yet.
class ApplicationProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.makeDir("home/config");
    dir.writeFile("home/Documents/report.txt", 4096);
    dir.writeFile("scanme/a.bin", 8192);
    prepareApplicationUnderTest(process, dir);
  }
  void TearDown() override { stopApplicationUnderTest(process); }

  QJsonObject settings() const {
    QFile file(QString::fromStdString(dir.file("home/config/Trevant/com.zelvane.trevant.json")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  void start(const QStringList& arguments) {
    process.start(QStringLiteral(TREVANT_PROGRAM), arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
  }
  bool catchesTermination() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
  }
  void terminate() {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
  }

  TempDir dir;
  QProcess process;
};

TEST_F(ApplicationProcess, TheFolderListsAreSavedWhenTheSessionEndsTheApplication) {
  const QString home = QString::fromStdString(dir.file("home"));
  ASSERT_TRUE(QDir().mkpath(home));
  start({});
  // Once the application catches the signal, the end of the session quits
  // it the normal way.
  ASSERT_TRUE(processEventsUntil([&] { return catchesTermination(); }));
  ASSERT_EQ(process.state(), QProcess::Running);
  EXPECT_FALSE(settings().contains(QStringLiteral("FFolders"))) << "nothing is saved before quitting";
  terminate();
  const QJsonObject saved = settings();
  ASSERT_TRUE(saved.contains(QStringLiteral("FFolders")));
  // The home folder is the one the session's $HOME names.
  EXPECT_TRUE(saved.value(QStringLiteral("FFolders")).toVariant().toStringList().contains(home));
  EXPECT_TRUE(saved.contains(QStringLiteral("Recents")));
}

TEST_F(ApplicationProcess, ALaunchPathIsScannedAtOnceAndRemembered) {
  const QString folder = QString::fromStdString(dir.file("scanme"));
  start({QStringLiteral("pathToScan:") + folder});
  ASSERT_TRUE(processEventsUntil(
      [&] {
        return settings().value(QStringLiteral("Recents")).toVariant().toStringList().contains(folder) &&
               settings().value(QStringLiteral("cachedSelectedVolumeName")).toString() == folder;
      },
      15000));
  terminate();
}

// A folder named relative to the folder the program was started in is
// opened and scanned there; Qt's own option and its value name no folder.
TEST_F(ApplicationProcess, ARelativeFolderIsOpenedFromTheFolderTheProgramWasStartedIn) {
  const QString folder = QString::fromStdString(dir.file("scanme"));
  process.setWorkingDirectory(dir.qpath());
  process.setProcessChannelMode(QProcess::MergedChannels);
  start({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("scanme")});
  ASSERT_TRUE(processEventsUntil(
      [&] { return settings().value(QStringLiteral("cachedSelectedVolumeName")).toString() == folder; }, 15000));
  terminate();
  EXPECT_FALSE(process.readAll().contains("/offscreen\xe2\x80\x9d")) << "the option's value was taken for a folder";
}

TEST_F(ApplicationProcess, ALaunchPathThatIsNotUtf8IsScannedByItsBytes) {
  // The argument reaches the program as raw bytes only through a shell:
  // QProcess would encode text.
  dir.writeFile("caf\xe9\xff/a.bin", 8192);
  const QByteArray folder = QByteArray::fromStdString(dir.file("caf\xe9\xff"));
  process.setWorkingDirectory(dir.qpath());
  process.setProgram(QStringLiteral("/bin/bash"));
  process.setArguments({QStringLiteral("-c"), QStringLiteral(R"(exec "$0" "pathToScan:$PWD/"$'caf\xe9\xff')"),
                        QStringLiteral(TREVANT_PROGRAM)});
  process.start();
  ASSERT_TRUE(process.waitForStarted(10000));
  // The scan command got it whole: the recents remember it by its bytes.
  ASSERT_TRUE(processEventsUntil(
      [&] {
        const QVariantList recents = JsonValueCodec::toVariant(settings().value(QStringLiteral("Recents"))).toList();
        return recents.contains(QVariant(folder));
      },
      15000));
  terminate();
}

TEST_F(ApplicationProcess, TwoInstancesKeepEachOthersRecentsAndOpenTheirWindowsApart) {
  dir.writeFile("scanb/b.bin", 8192);
  const QString first = QString::fromStdString(dir.file("scanme"));
  const QString second = QString::fromStdString(dir.file("scanb"));
  const auto recents = [&] { return settings().value(QStringLiteral("Recents")).toVariant().toStringList(); };
  start({QStringLiteral("pathToScan:") + first});
  ASSERT_TRUE(processEventsUntil([&] { return recents().contains(first) && catchesTermination(); }));

  QProcess other;
  prepareApplicationUnderTest(other, dir);
  other.start(QStringLiteral(TREVANT_PROGRAM), {QStringLiteral("pathToScan:") + second});
  ASSERT_TRUE(other.waitForStarted(10000));
  ASSERT_TRUE(processEventsUntil([&] { return recents().contains(second); }));

  // Each window recorded where it is: the second one a cascade step off the
  // first (the test screen is smaller than the window, which fills it).
  QList<QByteArray> places;
  const QString windows = QString::fromStdString(dir.file("runtime/Trevant-windows"));
  for (const QString& name : QDir(windows).entryList(QDir::Files)) {
    QFile place(windows + QLatin1Char('/') + name);
    if (place.open(QIODevice::ReadOnly)) places << place.readAll().trimmed();
  }
  ASSERT_EQ(places.size(), 2);
  QList<QPoint> corners;
  for (const QByteArray& place : places) {
    const QList<QByteArray> xy = place.split(' ');
    ASSERT_EQ(xy.size(), 2) << place.toStdString();
    corners << QPoint(xy[0].toInt(), xy[1].toInt());
  }
  std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
  EXPECT_EQ(corners[1] - corners[0], QPoint(MainWindowCascade::kStep, MainWindowCascade::kStep));

  // The second quits first; the first one's save on quitting keeps its
  // folder.
  ::kill(static_cast<pid_t>(other.processId()), SIGTERM);
  ASSERT_TRUE(other.waitForFinished(15000));
  terminate();
  EXPECT_TRUE(recents().contains(first));
  EXPECT_TRUE(recents().contains(second)) << recents().join(' ').toStdString();
  stopApplicationUnderTest(other);
}

}  // namespace
