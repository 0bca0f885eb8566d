#include <gtest/gtest.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>

#include "EventLoop.h"
#include "TempDir.h"

namespace {

// The benchmark programs' stand-in: notes its process id, $TMPDIR, its
// arguments and $TREVANT_BENCH_WORK in the file $BENCH_REPORT, then waits
// far longer than any test.
constexpr char kStandIn[] =
    "#!/bin/bash\n"
    "printf '%s\\n%s\\n%s\\n%s\\n' \"$$\" \"${TMPDIR:-}\" \"$*\" \"${TREVANT_BENCH_WORK:-}\" > \"$BENCH_REPORT.new\"\n"
    "mv \"$BENCH_REPORT.new\" \"$BENCH_REPORT\"\n"
    "exec sleep 100000\n";

void writeProgram(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList linesOf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(file.readAll()).split(u'\n');
}

// Starts bench/mktree, which runs the build's tree generator.
void startMktree(QProcess& maker, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(TREVANT_BUILD_DIR));
  maker.setProcessEnvironment(environment);
  maker.start(QStringLiteral(TREVANT_BENCH_SCRIPTS "/mktree"), arguments);
}

bool processIsGone(pid_t process) { return ::kill(process, 0) != 0 && errno == ESRCH; }

struct WrapperCase {
  const char* wrapper;
  const char* program;  // its benchmark program, in bench/ of the build
  int signal;
  QStringList arguments = {};
};

// Where each wrapper tells its program the work folder: its argument, its
// $TMPDIR for the start-up benchmark, $TREVANT_BENCH_WORK for the transfer
// tool.
QString workFolderIn(const QStringList& report, const QString& wrapper) {
  if (wrapper == QLatin1String("startup")) return report[1];
  if (wrapper == QLatin1String("transfer")) return report[3];
  return report[2];
}

// Each wrapper runs its benchmark program on a new folder under $TMPDIR; a
// SIGINT or SIGTERM sent to the wrapper alone ends the program and the
// wrapper at once (the stand-in would wait for a day) and leaves no folder
// behind, and so does a program killed by itself.
TEST(BenchWrapper, ASignalToTheWrapperEndsTheRunAtOnceAndRemovesItsFolder) {
  const WrapperCase cases[] = {
      {"remove", "bench_remove", SIGINT},
      {"remove", "bench_remove", SIGTERM},
      {"copy", "bench_copy", SIGINT},
      {"copy", "bench_copy", SIGTERM},
      {"trash", "bench_trash", SIGINT},
      {"trash", "bench_trash", SIGTERM},
      {"startup", "bench_startup", SIGINT},
      {"startup", "bench_startup", SIGTERM},
      {"transfer", "bench_transfer", SIGINT, {"move", "/dest", "/source"}},
      {"transfer", "bench_transfer", SIGTERM, {"move", "/dest", "/source"}},
      // The program killed, not the wrapper: the folder goes all the same.
      {"transfer", "bench_transfer", SIGKILL, {"move", "/dest", "/source"}},
  };
  for (const WrapperCase& c : cases) {
    const std::string label = std::string(c.wrapper) + " on signal " + std::to_string(c.signal);
    TempDir dir;
    dir.makeDir("build/bench");
    dir.makeDir("build/src/shell");
    dir.makeDir("tmp");
    writeProgram(dir.file("build/bench/") + c.program, kStandIn);
    writeProgram(dir.file("build/src/shell/trevant"), "#!/bin/bash\n");

    QProcess wrapper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BUILD_DIR"), QString::fromStdString(dir.file("build")));
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(dir.file("tmp")));
    environment.insert(QStringLiteral("BENCH_REPORT"), QString::fromStdString(dir.file("report")));
    // A bus of its own is not needed: the stand-in talks to none.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    wrapper.setProcessEnvironment(environment);
    wrapper.setProcessChannelMode(QProcess::ForwardedChannels);
    // As from a terminal: a runner that started this program in the
    // background handed it SIGINT ignored.
    wrapper.setChildProcessModifier([] { std::signal(SIGINT, SIG_DFL); });
    wrapper.start(QStringLiteral(TREVANT_BENCH_SCRIPTS "/") + QLatin1String(c.wrapper), c.arguments);
    ASSERT_TRUE(wrapper.waitForStarted(10000)) << label;
    ASSERT_TRUE(processEventsUntil([&] { return QFile::exists(QString::fromStdString(dir.file("report"))); }, 60000))
        << label;

    const QStringList report = linesOf(dir.file("report"));
    ASSERT_GE(report.size(), 4) << label;
    const pid_t program = static_cast<pid_t>(report[0].toLongLong());
    const QString work = workFolderIn(report, QLatin1String(c.wrapper));
    const QString under = QString::fromStdString(dir.file("tmp"));
    EXPECT_TRUE(work.startsWith(under + QStringLiteral("/trevant-bench-") + QLatin1String(c.wrapper) + u'-'))
        << label << ": " << work.toStdString();
    EXPECT_TRUE(QFileInfo(work).isDir()) << label;

    ::kill(c.signal == SIGKILL ? program : static_cast<pid_t>(wrapper.processId()), c.signal);
    ASSERT_TRUE(wrapper.waitForFinished(60000)) << label << ": the wrapper waits for its program";
    EXPECT_EQ(wrapper.exitStatus(), QProcess::NormalExit) << label;
    EXPECT_EQ(wrapper.exitCode(), 128 + c.signal) << label;
    EXPECT_TRUE(processEventsUntil([&] { return processIsGone(program); })) << label << ": the program runs on";
    if (!processIsGone(program)) ::kill(program, SIGKILL);
    EXPECT_EQ(QDir(under).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList()) << label;
  }
}

// The tree generator's program, stopped by a signal while it makes a
// tree, leaves nothing of the tree and ends by that signal.
TEST(BenchWrapper, AnInterruptedTreeLeavesNothing) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir dir;
    const QString tree = QString::fromStdString(dir.file("tree"));
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedChannels);
    maker.setChildProcessModifier([] { std::signal(SIGINT, SIG_DFL); });
    startMktree(maker, {tree, QStringLiteral("100000000")});
    ASSERT_TRUE(maker.waitForStarted(10000));
    // Well under way: a few hundred entries in.
    ASSERT_TRUE(processEventsUntil([&] { return QDir(tree).count() > 20; }, 60000)) << signal;
    ::kill(static_cast<pid_t>(maker.processId()), signal);
    ASSERT_TRUE(maker.waitForFinished(120000)) << signal;
    EXPECT_EQ(maker.exitStatus(), QProcess::CrashExit) << signal;
    EXPECT_FALSE(QFileInfo::exists(tree)) << signal;
  }
}

TEST(BenchWrapper, TheTreeGeneratorsUsageNamesTheWrapper) {
  QProcess maker;
  startMktree(maker, {QStringLiteral("tree")});
  ASSERT_TRUE(maker.waitForFinished(30000));
  EXPECT_EQ(maker.exitCode(), 2);
  EXPECT_EQ(maker.readAllStandardError(), "usage: bench/mktree FOLDER FILES [--seed N] [--data-every K]\n");
}

}  // namespace
