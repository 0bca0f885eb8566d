#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "TempDir.h"

namespace {

const QString kSourceDir = QStringLiteral(TREVANT_SOURCE_DIR);

// Returns void because the ASSERT macros can only be used in functions without a result; a failure
// ends this helper and marks the test as fatally failed.
void writeExecutable(const QString& path, const QByteArray& text) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  // This replaces the whole permission set, giving the owner read, write and execute and nobody
  // else anything.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void copyScript(const QString& relative, const QString& checkout) {
  const QString target = checkout + QLatin1Char('/') + relative;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
  // QFile::copy never overwrites, so the target must not exist yet; each test starts from a fresh
  // temporary folder. The copy takes over the permissions of the source.
  ASSERT_TRUE(QFile::copy(kSourceDir + QLatin1Char('/') + relative, target));
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Finished {
  bool ok = false;
  QByteArray out;
  QByteArray err;
};

// The script is handed to bash as an argument, so it needs no execute permission of its own. A
// start that fails or a run longer than the timeout (two minutes by default) makes waitForFinished
// false, and `ok` stays false without the exit code being looked at. Output is collected in either
// case, so that a failing test can print it.
Finished runBash(const QString& script, const QStringList& arguments, const QProcessEnvironment& environment,
                 int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral("/bin/bash"), QStringList{script} + arguments);
  Finished finished;
  finished.ok = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0;
  finished.out = process.readAllStandardOutput();
  finished.err = process.readAllStandardError();
  return finished;
}

// The value `name=` holds on a line of `text`, up to the next blank.
QByteArray valueAfter(const QByteArray& text, const QByteArray& name) {
  // The first match counts. In "DISPLAY=:99 pid=42", the name DISPLAY is found at 0, the value
  // starts at 8 and the blank at 11 ends it, giving ":99".
  const qsizetype at = text.indexOf(name + '=');
  // A missing name and an empty value give the same empty result, so callers that compare two
  // values must first check that one is not empty.
  if (at < 0) return {};
  const qsizetype start = at + name.size() + 1;
  qsizetype end = start;
  while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
  return text.mid(start, end - start);
}

// A checkout holding the build script and a small project of two programs,
// `app` and `other`.
class BuildScript : public ::testing::Test {
 protected:
  void SetUp() override {
    checkout_ = dir_.qpath() + QStringLiteral("/checkout");
    copyScript(QStringLiteral("scripts/build.sh"), checkout_);
    QFile project(checkout_ + QStringLiteral("/CMakeLists.txt"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    // Configuring writes main.cpp into the build folder, so the checkout needs no source file, and
    // both programs share it.
    project.write(
        "cmake_minimum_required(VERSION 3.25)\nproject(Two LANGUAGES CXX)\noption(TREVANT_WERROR \"\" OFF)\n"
        "file(WRITE ${PROJECT_BINARY_DIR}/main.cpp \"int main() { return 0; }\\n\")\n"
        "add_executable(app ${PROJECT_BINARY_DIR}/main.cpp)\nadd_executable(other ${PROJECT_BINARY_DIR}/main.cpp)\n");
  }

  bool built(const QString& program) const { return QFileInfo::exists(checkout_ + QStringLiteral("/build/") + program); }

  TempDir dir_;
  QString checkout_;
};

// Named targets are built alone (as ./run asks for the application only);
// with none, everything is (as ./test and CI need).
TEST_F(BuildScript, BuildsTheNamedTargetsOnlyAndEverythingWithoutAny) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"), QStringLiteral("1"));
  // built() looks in the checkout's own build folder, so a BUILD_DIR inherited from the caller
  // must not reach the script.
  environment.remove(QStringLiteral("BUILD_DIR"));
  const QString script = checkout_ + QStringLiteral("/scripts/build.sh");

  const Finished named = runBash(script, {QStringLiteral("app")}, environment);
  ASSERT_TRUE(named.ok) << named.err.constData();
  EXPECT_TRUE(built(QStringLiteral("app")));
  // This has to be checked before the second run, which builds `other` into the same folder.
  EXPECT_FALSE(built(QStringLiteral("other")));

  const Finished all = runBash(script, {}, environment);
  ASSERT_TRUE(all.ok) << all.err.constData();
  EXPECT_TRUE(built(QStringLiteral("other")));
}

// ./run in a checkout whose steps are stand-ins: the build records what it
// was asked for, and the program records the display and authority file
// it was given.
class RunScript : public ::testing::Test {
 protected:
  void SetUp() override {
    checkout_ = dir_.qpath() + QStringLiteral("/checkout");
    copyScript(QStringLiteral("run"), checkout_);
    writeExecutable(checkout_ + QStringLiteral("/scripts/install-deps.sh"), "#!/bin/bash\n");
    writeExecutable(checkout_ + QStringLiteral("/scripts/desktop-entry.sh"), "#!/bin/bash\necho '[Desktop Entry]'\n");
    // Prints one argument per line, so the record shows how many targets were asked for as well as
    // their names.
    writeExecutable(checkout_ + QStringLiteral("/scripts/build.sh"),
                    "#!/bin/bash\nprintf '%s\\n' \"$@\" > \"$TREVANT_TEST_RECORDS/built\"\n");
    writeExecutable(checkout_ + QStringLiteral("/build/src/shell/trevant"),
                    "#!/bin/bash\necho \"DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY pid=$$\" > "
                    "\"$TREVANT_TEST_RECORDS/started\"\n");
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("TREVANT_TEST_RECORDS"), dir_.qpath());
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), dir_.qpath() + QStringLiteral("/data"));
    // Without these removals the result would depend on whether the tests are started from a
    // desktop session; a test that wants a display inserts it again.
    environment_.remove(QStringLiteral("DISPLAY"));
    environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment_.remove(QStringLiteral("XAUTHORITY"));
  }

  // Uses environment_ as it is at the call, so a test must make its changes first.
  Finished run() { return runBash(checkout_ + QStringLiteral("/run"), {}, environment_); }

  TempDir dir_;
  QString checkout_;
  QProcessEnvironment environment_;
};

TEST_F(RunScript, BuildsTheApplicationAlone) {
  environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
  const Finished finished = run();
  ASSERT_TRUE(finished.ok) << finished.err.constData();
  EXPECT_EQ(readAll(dir_.qpath() + QStringLiteral("/built")), "trevant\n");
}

// Without a display the application runs unseen: what ./run says names the
// very display, authority file and process the application has, and how to
// stop it.
TEST_F(RunScript, WithoutADisplaySaysHowToSeeAndStopTheApplication) {
  if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) GTEST_SKIP() << "needs xvfb-run";
  const Finished finished = run();
  ASSERT_TRUE(finished.ok) << finished.err.constData();
  const QByteArray started = readAll(dir_.qpath() + QStringLiteral("/started"));
  const QByteArray display = valueAfter(started, "DISPLAY");
  // Two missing values would compare equal below, so the recorded display must be there first.
  ASSERT_FALSE(display.isEmpty());
  EXPECT_EQ(valueAfter(finished.err, "DISPLAY"), display) << finished.err.constData();
  EXPECT_EQ(valueAfter(finished.err, "XAUTHORITY"), valueAfter(started, "XAUTHORITY"));
  EXPECT_TRUE(finished.err.contains("import -window root")) << finished.err.constData();
  EXPECT_TRUE(finished.err.contains("Ctrl+C")) << finished.err.constData();
  // The full stop closes the number: with pid 123, "kill 1234." does not match.
  EXPECT_TRUE(finished.err.contains("kill " + valueAfter(started, "pid") + '.')) << finished.err.constData();
}

}  // namespace
