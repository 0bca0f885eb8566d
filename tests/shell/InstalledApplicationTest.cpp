#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>

#include "ApplicationUnderTest.h"
#include "EventLoop.h"
#include "TempDir.h"
#include "platform/HelperPrograms.h"

namespace {

const QStringList kHelpers = {QStringLiteral("osascript"), QStringLiteral("trevant-trash"), QStringLiteral("trevant-remove"),
                              QStringLiteral("open")};

// Runs `cmake --install` of this build into `prefix`; answers what it said
// when it failed.
QString installInto(const QString& prefix) {
  QProcess install;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DESTDIR"));
  install.setProcessEnvironment(environment);
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(QStringLiteral(TREVANT_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(TREVANT_BUILD_DIR), QStringLiteral("--prefix"), prefix});
  if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
    return QStringLiteral("cmake --install failed: ") + QString::fromLocal8Bit(install.readAll());
  }
  return {};
}

QStringList missingHelpersIn(const QString& folder) {
  QStringList missing;
  for (const QString& name : kHelpers) {
    const QFileInfo helper(folder + u'/' + name);
    if (!helper.isFile() || !helper.isExecutable()) missing << name;
  }
  return missing;
}

// The program finds its helpers from its own folder: in the build folder,
// where ./run starts it, they lie beside it.
TEST(InstalledApplication, TheBuiltProgramFindsItsHelpersBesideIt) {
  const QString programFolder = QFileInfo(QStringLiteral(TREVANT_PROGRAM)).absolutePath();
  const QString helpers = HelperPrograms::folderFor(programFolder);
  EXPECT_EQ(helpers, QStringLiteral(TREVANT_STANDINS_DIR));
  EXPECT_EQ(missingHelpersIn(helpers), QStringList());
}

// Installed into a prefix of the test's own, the program lies in bin, its
// helpers where the program looks for them from there, the desktop entry
// names the installed program and the icon; and the installed program
// scans a folder.
TEST(InstalledApplication, AnInstalledCopyFindsItsHelpersAndScans) {
  TempDir dir;
  const QString prefix = dir.qpath() + QStringLiteral("/prefix");
  ASSERT_EQ(installInto(prefix), QString());

  const QString program = prefix + QStringLiteral("/bin/trevant");
  ASSERT_TRUE(QFileInfo(program).isExecutable());
  const QString helpers = HelperPrograms::folderFor(prefix + QStringLiteral("/bin"));
  EXPECT_EQ(helpers, prefix + QStringLiteral("/libexec/trevant"));
  EXPECT_EQ(missingHelpersIn(helpers), QStringList());
  EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin/standins"))) << "the build folder's layout is not installed";

  QFile entry(prefix + QStringLiteral("/share/applications/com.zelvane.trevant.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = entry.readAll().split('\n');
  EXPECT_TRUE(lines.contains("Exec=\"" + QFile::encodeName(program) + "\" %F"));
  EXPECT_TRUE(lines.contains("Icon=com.zelvane.trevant"));
  EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/com.zelvane.trevant.svg")).isFile());

  dir.makeDir("home/config");
  dir.writeFile("scanme/a.bin", 8192);
  const QString folder = QString::fromStdString(dir.file("scanme"));
  QProcess application;
  prepareApplicationUnderTest(application, dir);
  application.start(program, {QStringLiteral("pathToScan:") + folder});
  ASSERT_TRUE(application.waitForStarted(10000));
  const auto recents = [&] {
    QFile settings(QString::fromStdString(dir.file("home/config/Trevant/com.zelvane.trevant.json")));
    if (!settings.open(QIODevice::ReadOnly)) return QStringList();
    return QJsonDocument::fromJson(settings.readAll()).object().value(QStringLiteral("Recents")).toVariant().toStringList();
  };
  EXPECT_TRUE(processEventsUntil([&] { return recents().contains(folder); }, 15000));
  ::kill(static_cast<pid_t>(application.processId()), SIGTERM);
  EXPECT_TRUE(application.waitForFinished(15000));
  stopApplicationUnderTest(application);
}

}  // namespace
