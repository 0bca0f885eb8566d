#include "GoneProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/ProcessStart.h"
#include "platform/TransferTemporary.h"

GoneProcess GoneProcess::make() {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ends[1]);
    char byte;
    // Ends when the parent closes its end.
    ssize_t ignored = read(ends[0], &byte, 1);
    (void)ignored;
    _exit(0);
  }
  close(ends[0]);
  ProcessStart start;
  ProcessStart::of(child, start);
  close(ends[1]);
  waitpid(child, nullptr, 0);
  return {child, start.ticks};
}

std::string GoneProcess::mark(const std::string& random) const {
  return std::to_string(pid) + "-" + std::to_string(ticks) + "-" + random;
}

std::string GoneProcess::temporaryName(const std::string& random) const {
  return std::string(TransferTemporary::kPrefix) + mark(random);
}
