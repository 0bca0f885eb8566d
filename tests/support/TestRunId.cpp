/*
 * Turns a process into a run id and back. An id is built from the pid and start tick that
 * RunningProcess reports, travels to child processes in the environment, and is later split at the
 * 's' and compared with whatever process holds that pid now. Text must pass isId() before it is
 * split, since the parsing does no checks of its own.
 */
#include "TestRunId.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include "RunningProcess.h"

namespace {

// A number of 1 to `digits` decimal digits.
bool isNumber(std::string_view text, size_t digits) {
  // Nine digits keep the pid within std::stol and a 32-bit pid_t; the tick is only compared as
  // text.
  return !text.empty() && text.size() <= digits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `run`, the run that started this process, is a live run of this
// process's user alone.
bool startedByARunOfThisUser(const std::string& run) {
  const size_t mark = run.find('s');
  const std::optional<RunningProcess> process = RunningProcess::of(pid_t(std::stol(run.substr(0, mark))));
  return process && !process->ended() && std::to_string(process->startTicks) == run.substr(mark + 1) &&
         process->uids == std::set<unsigned>{::geteuid()};
}

}  // namespace

std::string TestRunId::current() {
  const char* named = std::getenv(kVariable);
  if (named != nullptr && isId(named)) return named;
  return ofProcess(::getpid());
}

void TestRunId::nameThisProcessTheRun() {
  const char* enclosing = std::getenv(kVariable);
  // Judged before kVariable is overwritten below. The mark is never cleared here, so runs started
  // inside a guest inherit it.
  if (enclosing != nullptr && isId(enclosing) && !startedByARunOfThisUser(enclosing)) ::setenv(kGuestVariable, "1", 1);
  ::setenv(kVariable, ofProcess(::getpid()).c_str(), 1);
}

bool TestRunId::isGuest() { return std::getenv(kGuestVariable) != nullptr; }

std::string TestRunId::ofProcess(pid_t pid) {
  const std::optional<RunningProcess> process = RunningProcess::of(pid);
  if (!process) return {};
  return std::to_string(pid) + "s" + std::to_string(process->startTicks);
}

bool TestRunId::isId(std::string_view text) {
  const size_t mark = text.find('s');
  return mark != std::string_view::npos && isNumber(text.substr(0, mark), 9) && isNumber(text.substr(mark + 1), 19);
}

bool TestRunId::isGone(const std::string& id) {
  // Sweeps pass the empty run of unrelated folder names, which must not count as gone.
  if (!isId(id)) return false;
  const size_t mark = id.find('s');
  const pid_t pid = pid_t(std::stol(id.substr(0, mark)));
  bool unreadable = false;
  const std::optional<RunningProcess> process = RunningProcess::of(pid, &unreadable);
  if (!process) return !unreadable;
  // For "412s9000", a pid 412 started at tick 9500 is another process, so the run is gone.
  return process->ended() || std::to_string(process->startTicks) != id.substr(mark + 1);
}
