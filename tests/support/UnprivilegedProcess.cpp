#include "UnprivilegedProcess.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "UserPrivateFolders.h"

extern char** environ;

namespace {

// "offset answer-fd uid gid": the work, named by its distance from the start
// of the program's code (a new run of the same program is loaded elsewhere
// but keeps its code's layout), the pipe end for the answer, and the user.
constexpr char kRequestVariable[] = "TREVANT_UNPRIVILEGED_WORK";

// A function of the test program's own, whose object is the program itself.
void programAnchor() {}

uintptr_t objectStart(const void* code) {
  Dl_info info{};
  return dladdr(code, &info) != 0 ? reinterpret_cast<uintptr_t>(info.dli_fbase) : 0;
}

uintptr_t programStart() { return objectStart(reinterpret_cast<const void*>(&programAnchor)); }

// This program's environment with the given variables in place of any it
// had.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& replaced) {
  std::vector<std::string> variables;
  for (char** each = environ; *each != nullptr; ++each) {
    const std::string_view variable(*each);
    const bool isReplaced = std::any_of(replaced.begin(), replaced.end(), [&](const auto& named) {
      return variable.size() > named.first.size() && variable.substr(0, named.first.size()) == named.first &&
             variable[named.first.size()] == '=';
    });
    if (!isReplaced) variables.emplace_back(variable);
  }
  for (const auto& [name, value] : replaced) variables.push_back(name + "=" + value);
  return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[512];
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(count));
  return text;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

std::string UnprivilegedProcess::run(uid_t uid, gid_t gid, Work work) {
  const uintptr_t start = programStart();
  if (start == 0 || objectStart(reinterpret_cast<const void*>(work)) != start) {
    return "the work is not in the test program";
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return "pipe failed";
  char request[128];
  std::snprintf(request, sizeof request, "%" PRIuPTR " %d %u %u", reinterpret_cast<uintptr_t>(work) - start, ends[1],
                static_cast<unsigned>(uid), static_cast<unsigned>(gid));
  // The new run's own folders, which this run removes however it ends.
  const UserPrivateFolders folders(uid, gid);
  if (!folders.made()) {
    close(ends[0]);
    close(ends[1]);
    return "cannot make the new run's private folders";
  }
  // Everything the child needs is made before the fork: between fork and
  // exec it only makes system calls.
  std::vector<std::string> arguments{"/proc/self/exe"};
  std::vector<std::pair<std::string, std::string>> replaced = folders.variables();
  replaced.emplace_back(kRequestVariable, request);
  std::vector<std::string> variables = environmentWith(replaced);
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(variables);
  const pid_t child = fork();
  if (child == 0) {
    fcntl(ends[1], F_SETFD, 0);
    execve("/proc/self/exe", argv.data(), envp.data());
    static constexpr char kFailed[] = "cannot start a new run of the test program";
    [[maybe_unused]] const ssize_t ignored = write(ends[1], kFailed, sizeof kFailed - 1);
    _exit(127);
  }
  close(ends[1]);
  std::string answer = "fork failed";
  if (child < 0)
    close(ends[0]);
  else
    answer = answerOf(child, ends[0]);
  return answer;
}

std::string UnprivilegedProcess::answerOf(pid_t child, int readEnd) {
  const std::string answer = readAll(readEnd);
  close(readEnd);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + answer;
  return answer;
}

UnprivilegedProcess::UnprivilegedProcess() {
  const char* request = std::getenv(kRequestVariable);
  if (request == nullptr) return;
  uintptr_t offset = 0;
  unsigned uid = 0;
  unsigned gid = 0;
  if (std::sscanf(request, "%" SCNuPTR " %d %u %u", &offset, &answerFd_, &uid, &gid) != 4) {
    std::fprintf(stderr, "%s is not a request: %s\n", kRequestVariable, request);
    std::_Exit(3);
  }
  // The asking run gave this run private folders of its user's own.
  unsetenv(kRequestVariable);
  dropped_ = setgroups(0, nullptr) == 0 && setresgid(gid, gid, gid) == 0 && setresuid(uid, uid, uid) == 0;
  work_ = reinterpret_cast<Work>(programStart() + offset);
}

int UnprivilegedProcess::serve() const {
  const std::string answer = dropped_ ? work_() : std::string("cannot drop privileges");
  const bool handed = writeAll(answerFd_, answer);
  close(answerFd_);
  return handed ? 0 : 3;
}
