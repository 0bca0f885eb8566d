/*
 * Checks the process listing twice over: against the live /proc, and against a made-up folder laid
 * out like it. In the live checks a forked child is moved from sleeping to zombie, and its state
 * is read straight from /proc, so the listing is only asked once the kernel shows that state.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <fstream>

#include "EventLoop.h"
#include "TempDir.h"
#include "tasks/BSDProcess.h"

namespace {

// A listing that failed also answers false.
bool isListed(pid_t pid) {
  const auto records = BSDProcess::allProcesses();
  return records && std::any_of(records->begin(), records->end(), [pid](const auto& record) { return record.pid == pid; });
}

char stateInStat(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray text = stat.readAll();
  // The name may itself hold parentheses, so only the last one ends it: in "12 (odd) name (x)) S"
  // that is index 17, and the state is at 19.
  const qsizetype nameEnd = text.lastIndexOf(')');
  return nameEnd >= 0 && nameEnd + 2 < text.size() ? text.at(nameEnd + 2) : 0;
}

TEST(ProcessTable, ListsThisProcessWithItsStartTime) {
  const auto records = BSDProcess::allProcesses();
  ASSERT_TRUE(records.has_value());
  const auto self = std::find_if(records->begin(), records->end(), [](const auto& record) { return record.pid == getpid(); });
  ASSERT_NE(self, records->end());
  EXPECT_EQ(self->state, 'R');
  EXPECT_GT(self->startTime, 0u);
}

TEST(ProcessTable, ARunningChildIsListedAndAnUnreapedOneIsNot) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pause();
    _exit(0);
  }
  // Right after the fork the child may not have reached pause() yet.
  ASSERT_TRUE(processEventsUntil([child] { return stateInStat(child) == 'S'; }));
  EXPECT_TRUE(isListed(child));

  kill(child, SIGKILL);
  // Not reaped yet: the kernel keeps it as a zombie, which has ended.
  ASSERT_TRUE(processEventsUntil([child] { return stateInStat(child) == 'Z'; }));
  EXPECT_FALSE(isListed(child));
  // Reaped only now, since reaping removes the zombie's /proc entry.
  waitpid(child, nullptr, 0);
}

TEST(ProcessTable, ReadsCommandNamesWithParenthesesAndSkipsWhatIsNoProcess) {
  TempDir proc;
  // Follows the state, which is field 3, so 4242 lands in field 22, the start time.
  const std::string tail = " 1 1 1 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 4242 1000 10";
  std::ofstream(proc.file("self")) << "";
  proc.makeDir("12");
  std::ofstream(proc.file("12/stat")) << "12 (odd) name (x)) S" << tail;
  proc.makeDir("13");
  std::ofstream(proc.file("13/stat")) << "13 (gone) Z" << tail;
  proc.makeDir("14");  // ended between the listing and the read: no stat
  proc.makeDir("sys");
  std::ofstream(proc.file("15")) << "a file, not a process";

  const auto records = BSDProcess::allProcesses(proc.qpath());
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 1);
  EXPECT_EQ(records->at(0).pid, 12);
  EXPECT_EQ(records->at(0).state, 'S');
  EXPECT_EQ(records->at(0).startTime, 4242u);

  // An unreadable folder gives no value, not an empty list.
  EXPECT_FALSE(BSDProcess::allProcesses(QString::fromStdString(proc.file("missing"))).has_value());
}

}  // namespace
