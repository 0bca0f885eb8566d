// Which items a user removes is nobody else's business: root's helpers get
// their items on standard input, so that while one runs, the command line
// every local user can read (/proc/<pid>/cmdline) holds no chosen path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <string>

#include "StandInRun.h"
#include "SyscallPause.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "Unprivileged.h"
#include "files/FileIdentity.h"

namespace {

using namespace TrashFixture;

// Neither root nor kNobody, so the onlooker has no special rights over the helper's process.
constexpr uid_t kOnlooker = 64989;

// The command line of `pid`, as the onlooker reads it.
std::string commandLineSeenByOnlooker(pid_t pid) {
  return runAsUser(kOnlooker, kOnlooker, [pid] {
    const std::string file = "/proc/" + std::to_string(pid) + "/cmdline";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A text of its own, so that a refused open fails the comparison in the test and is not taken
    // for an empty command line.
    if (fd < 0) return std::string("unreadable");
    std::string text;
    char buffer[4096];
    // Arguments in cmdline end in zero bytes, so the text is appended by length and not as a C
    // string.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    return text;
  });
}

TEST(HelperCommandLine, HoldsNoChosenPathWhileTheHelperRuns) {
  if (::getuid() != 0) GTEST_SKIP() << "root's helpers act for another user, watched by a third";
  TempDir dir;
  const QByteArray base = QByteArray::fromStdString(dir.path());
  ASSERT_EQ(::chmod(base.constData(), 0755), 0);
  makeFolder(base + "/home");
  chownTree(base + "/home", kNobody, kNogroup);
  makeFolder(base + "/roots");
  struct Helper {
    const char* name;
    QList<QByteArray> options;
    const char* done;
  };
  const Helper helpers[] = {
      {"trevant-trash", {"--uid", "65534", "--gid", "65534", "--home-trash", base + "/home/Trash"}, "trashed"},
      {"trevant-remove", {"--uid", "65534"}, "removed"},
  };
  for (const Helper& helper : helpers) {
    SCOPED_TRACE(helper.name);
    const QByteArray name = QByteArray("secret plans for ") + helper.name;
    const QByteArray path = base + "/roots/" + name;
    writeFile(path, "root's");
    // Taken once the file is written, because --expect must name the very object the helper will
    // find.
    const FileIdentity chosen = FileIdentity::of(path).value();
    const std::string program = TREVANT_STANDINS_DIR "/" + std::string(helper.name);
    pid_t helperPid = 0;
    std::string seen;
    const SyscallPause::Outcome run = SyscallPause::run(
        {program},
        // Paused at its first look at the chosen entry.
        [&](const SyscallPause::Call& call) {
          // Noted at every call, before the match is decided, so the pid is known by the time the
          // pause handler uses it.
          helperPid = call.pid;
          // The helper names the entry by its last component, not by its full path, so the
          // comparison is with name. To know that name it must already have read its input, so the
          // command line is looked at while the path is in use.
          return call.number == SYS_newfstatat && call.result == 0 && call.text(call.arguments[1]) == name.toStdString();
        },
        [&] { seen = commandLineSeenByOnlooker(helperPid); },
        helperInput(helper.options + QList<QByteArray>{"--expect", chosen.text(), "--", path}).toStdString());
    if (!run.failure.empty()) GTEST_SKIP() << run.failure;

    // Without a pause, seen would have stayed empty and said nothing about the command line.
    EXPECT_TRUE(run.paused);
    EXPECT_EQ(seen, program + '\0') << "the onlooker reads the program's name and nothing else";
    EXPECT_EQ(seen.find("secret plans"), std::string::npos);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // rfind from position 0 can match only at the start, so the output has to begin with the word.
    EXPECT_EQ(run.output.rfind(helper.done, 0), 0u) << run.output;
    EXPECT_FALSE(entryExists(path));
  }
}

}  // namespace
