#include "RunningProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "TestRunId.h"

namespace {

// The start tick is the 22nd field of /proc/<pid>/stat; the fields after the
// command are counted from the state, the 3rd.
constexpr int kStartFieldAfterCommand = 22 - 3;

// The whole of a file of /proc; `error` gets errno when it cannot be read.
std::string procText(const std::string& path, int& error) {
  error = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return {};
  }
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    text.append(buffer, size_t(got));
  }
  ::close(fd);
  return text;
}

// Reads the state, parent and start tick from /proc/<pid>/stat. The command
// may hold spaces and parentheses: the fields follow the last ')'.
bool readStat(const std::string& stat, RunningProcess& process) {
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return false;
  std::istringstream fields(stat.substr(end + 1));
  std::string field;
  for (int index = 0; index <= kStartFieldAfterCommand && fields >> field; ++index) {
    if (index == 0) process.state = field[0];
    if (index == 1) process.parent = pid_t(std::stol(field));
    if (index == kStartFieldAfterCommand) process.startTicks = std::stoull(field);
  }
  return bool(fields);
}

void readUids(const std::string& status, RunningProcess& process) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Uid:", 0) != 0) continue;
    std::istringstream ids(line.substr(4));
    for (unsigned uid = 0; ids >> uid;) process.uids.insert(uid);
  }
}

std::string runIn(const std::string& environment) {
  const std::string prefix = std::string(TestRunId::kVariable) + "=";
  for (size_t at = 0; at < environment.size();) {
    const size_t end = std::min(environment.find('\0', at), environment.size());
    if (environment.compare(at, prefix.size(), prefix) == 0) return environment.substr(at + prefix.size(), end - at - prefix.size());
    at = end + 1;
  }
  return {};
}

}  // namespace

std::optional<RunningProcess> RunningProcess::of(pid_t pid, bool* unreadable) {
  if (unreadable) *unreadable = false;
  const std::string base = "/proc/" + std::to_string(pid);
  int error = 0;
  const std::string stat = procText(base + "/stat", error);
  RunningProcess process;
  process.pid = pid;
  if (error != 0 || !readStat(stat, process)) {
    // A process that ended between the opening and the read reads as gone.
    if (unreadable) *unreadable = error != 0 && error != ENOENT && error != ESRCH;
    return std::nullopt;
  }
  readUids(procText(base + "/status", error), process);
  process.run = runIn(procText(base + "/environ", error));
  return process;
}

std::vector<RunningProcess> RunningProcess::all() {
  std::vector<RunningProcess> found;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::optional<RunningProcess> process = of(pid_t(std::stol(name)))) found.push_back(std::move(*process));
  }
  return found;
}
