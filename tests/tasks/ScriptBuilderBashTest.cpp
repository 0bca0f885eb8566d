#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <memory>
#include <vector>

#include "InodeFlags.h"
#include "MultibyteLocales.h"
#include "ScriptSandbox.h"
#include "TempDir.h"
#include "files/FileImmutability.h"
#include "tasks/CustomBashScript.h"
#include "tasks/LaunchAppBashScript.h"
#include "tasks/MoveFileUsingShellBashScript.h"
#include "tasks/PkillBashScript.h"
#include "tasks/ShellPathUtil.h"
#include "tasks/UnlockSystemLockedFilesScript.h"

namespace {

using Arguments = ScriptSandbox::Arguments;

struct PathWordCase {
  const char* builder;
  QByteArray command;
  std::function<QByteArray(const QByteArray& path)> script;
  std::function<std::vector<Arguments>(const QByteArray& path)> calls;
};

// Runs the builder's text in `locale` for the names built around its
// character, or in the test's own locale (none) for the sandbox's hostile
// names, and compares the recorded calls.
void expectPathWordsReachTheCommand(const PathWordCase& each, const MultibyteLocales::Locale* locale) {
  SCOPED_TRACE(std::string(each.builder) + " in " + (locale ? locale->name.toStdString() : "the test's locale"));
  ScriptSandbox sandbox;
  if (locale) MultibyteLocales::shared().applyTo(sandbox, *locale);
  sandbox.addRecorder(each.command);
  QByteArray script;
  std::vector<Arguments> expected;
  for (const QByteArray& name : locale ? locale->hostileNames() : ScriptSandbox::hostileNames()) {
    sandbox.writeFile(sandbox.pathInWork(name));
    // Relative to the working folder, so a leading "-" stays leading.
    script += each.script(name) + '\n';
    for (const Arguments& call : each.calls(name)) expected.push_back(call);
  }
  ScriptSandbox::Outcome outcome = sandbox.run(script);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_EQ(sandbox.calls(each.command), expected);
  EXPECT_FALSE(sandbox.wasPwned());
}

// Every builder that writes a path word hands the command exactly the path's
// bytes, for names a shell would otherwise take for syntax, in the test's
// locale and in each locale whose characters can end in a backslash byte.
TEST(ScriptBuilderBashTest, PathWordsReachTheCommandLiterally) {
  const std::vector<PathWordCase> cases = {
      {"open", "open", [](const QByteArray& path) { return CustomBashScript::open(path)->buildScript(); },
       [](const QByteArray& path) { return std::vector<Arguments>{{"--", path}}; }},
      {"launch paths", "open",
       [](const QByteArray& path) { return LaunchAppBashScript::withPaths({path, path}).buildScript(); },
       [](const QByteArray& path) { return std::vector<Arguments>{{"--", path}, {"--", path}}; }},
      {"launch names", "open",
       [](const QByteArray& path) { return LaunchAppBashScript::withNames({path}).buildScript(); },
       [](const QByteArray& path) { return std::vector<Arguments>{{"-a", path}}; }},
      {"unlock", "sudo",
       [](const QByteArray& path) { return UnlockSystemLockedFilesScript({path, path}).buildScript(); },
       [](const QByteArray& path) {
         return std::vector<Arguments>{{"chattr", "-i", "--", path, path}, {"chattr", "-a", "--", path, path}};
       }},
      {"copy", "cp", [](const QByteArray& path) { return MoveFileUsingShellBashScript(path, path + "2").buildScript(); },
       [](const QByteArray& path) { return std::vector<Arguments>{{"-a", "--", path, path + "2"}}; }},
      {"wait", "sleep", [](const QByteArray& path) { return CustomBashScript::waitSeconds(path)->buildScript(); },
       [](const QByteArray& path) { return std::vector<Arguments>{{path}}; }},
      {"dock defaults", "defaults",
       [](const QByteArray& path) { return CustomBashScript::synchronizeDockDefaultsText(path); },
       [](const QByteArray& path) { return std::vector<Arguments>{{"import", "com.apple.dock", path}}; }},
  };
  std::vector<const MultibyteLocales::Locale*> locales = {nullptr};
  for (const MultibyteLocales::Locale& locale : MultibyteLocales::shared().locales()) locales.push_back(&locale);
  for (const PathWordCase& each : cases)
    for (const MultibyteLocales::Locale* locale : locales) expectPathWordsReachTheCommand(each, locale);
}

// A login item's name goes into an AppleScript literal: whatever it holds,
// osascript reads the one line written for it, and the shell runs the line
// after the here-document and nothing of the name.
TEST(ScriptBuilderBashTest, LoginItemNamesStayInsideTheAppleScript) {
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    SCOPED_TRACE(name.toStdString());
    ScriptSandbox sandbox;
    sandbox.addRecorder("osascript", true);
    sandbox.addRecorder("after");
    const QByteArray text = CustomBashScript::removeUserLoginItemText(name);
    ScriptSandbox::Outcome outcome = sandbox.run(text + "after\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    const QByteArray input = sandbox.input("osascript");
    EXPECT_TRUE(input.startsWith("set param to " + ShellPathUtil::appleScriptLiteral(name) + "\ntry\n"));
    EXPECT_EQ(input, text.mid(text.indexOf('\n') + 1).chopped(4));
    EXPECT_EQ(sandbox.calls("after").size(), 1u);
    EXPECT_FALSE(sandbox.wasPwned());
  }
}

// Copies a file of every awkward name into another folder under the same
// name, with the real cp.
TEST(ScriptBuilderBashTest, CopyReachesTheNamedFiles) {
  ScriptSandbox sandbox;
  ::mkdir(sandbox.pathInWork("copies").constData(), 0700);
  QByteArray script;
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    sandbox.writeFile(sandbox.pathInWork(name), "content of " + name);
    script += MoveFileUsingShellBashScript(name, "copies/" + name).buildScript() + '\n';
  }
  ScriptSandbox::Outcome outcome = sandbox.run(script);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    int descriptor = ::open(sandbox.pathInWork("copies/" + name).constData(), O_RDONLY);
    ASSERT_GE(descriptor, 0) << name.toStdString();
    char buffer[256];
    ssize_t length = ::read(descriptor, buffer, sizeof buffer);
    ::close(descriptor);
    EXPECT_EQ(QByteArray(buffer, std::max<ssize_t>(length, 0)), "content of " + name);
  }
  EXPECT_FALSE(sandbox.wasPwned());
}

bool setImmutabilityFlags(const QByteArray& path, int flags) {
  int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
  if (descriptor < 0) return false;
  int current = 0;
  bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &current) == 0;
  current = (current & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | flags;
  done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &current) == 0;
  ::close(descriptor);
  return done;
}

// With the real chattr: flags set on files of awkward names are gone after
// the unlock script ran. Setting the flags takes root.
TEST(ScriptBuilderBashTest, UnlockClearsTheFlagsOfTheNamedFiles) {
  ScriptSandbox sandbox;
  const QByteArray probe = sandbox.pathInWork("probe");
  sandbox.writeFile(probe);
  if (::geteuid() != 0 || !setImmutabilityFlags(probe, FS_IMMUTABLE_FL) || !setImmutabilityFlags(probe, 0))
    GTEST_SKIP() << "the immutable flag needs root and a file system that has it";
  sandbox.addPassThrough("sudo");
  QList<QByteArray> names;
  // Whatever the script leaves locked is lifted again however the test ends.
  std::vector<std::unique_ptr<InodeFlags>> locks;
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    sandbox.writeFile(sandbox.pathInWork(name));
    const int flags = names.size() % 2 ? FS_IMMUTABLE_FL : FS_APPEND_FL | FS_IMMUTABLE_FL;
    locks.push_back(std::make_unique<InodeFlags>(sandbox.pathInWork(name).toStdString(), flags));
    ASSERT_TRUE(locks.back()->set());
    EXPECT_EQ(FileImmutability::of(sandbox.pathInWork(name)),
              FileImmutability::Flags({true, (flags & FS_APPEND_FL) != 0}));
    names.append(name);
  }
  ScriptSandbox::Outcome outcome = sandbox.run(UnlockSystemLockedFilesScript(names).buildScript());
  for (const QByteArray& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(FileImmutability::of(sandbox.pathInWork(name)), FileImmutability::Flags{});
  }
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_FALSE(sandbox.wasPwned());
}

// A process of ours, found by its command name and killed by the script.
TEST(ScriptBuilderBashTest, KillFindsTheUsersProcessByName) {
  TempDir folder;
  const std::string program = folder.file("tvkill-probe");
  ASSERT_TRUE(QFile::copy("/bin/sleep", QString::fromStdString(program)));
  // The pipe closes when the child has become the program, which gives it
  // the program's name.
  int started[2];
  ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), "60", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(child, 0);
  ::close(started[1]);
  char ignored;
  while (::read(started[0], &ignored, 1) > 0) {
  }
  ::close(started[0]);
  PkillBashScript script = PkillBashScript::initWithProcesses({"tvkill-probe"});
  EXPECT_EQ(script.processPIDs(), QList<QByteArray>{QByteArray::number(child)});
  EXPECT_TRUE(PkillBashScript::initWithProcesses({"tvkill-probe "}).processPIDs().isEmpty());

  ScriptSandbox sandbox;
  sandbox.run(script.buildScript());
  int status = 0;
  if (script.processPIDs().isEmpty()) ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace
