/*
 * Makes the identity of a process that has ended and builds names and leftovers from it. A forked
 * child is held on a pipe while its start is read, then released and reaped. The resulting mark
 * goes into both the hidden folder's name and its record, which ties the two together.
 */
#include "GoneProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/ProcessStart.h"
#include "transfer/TransferRecord.h"
#include "transfer/TransferTemporary.h"

GoneProcess GoneProcess::make() {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // While the child held its own write end, its read would never see the end of the pipe.
    close(ends[1]);
    char byte;
    // Ends when the parent closes its end.
    ssize_t ignored = read(ends[0], &byte, 1);
    (void)ignored;
    _exit(0);
  }
  close(ends[0]);
  ProcessStart start;
  // Must come before the write end closes: the child is still blocked in read, so it is alive
  // here.
  ProcessStart::of(child, start);
  close(ends[1]);
  waitpid(child, nullptr, 0);
  return {child, start.ticks, ownPidNamespace()};
}

uint64_t GoneProcess::ownPidNamespace() {
  struct stat status {};
  return stat("/proc/self/ns/pid", &status) == 0 ? uint64_t(status.st_ino) : 0;
}

std::string GoneProcess::mark(const std::string& random) const {
  // Namespace 40, pid 12 and ticks 900 with random "aB3dE9" give "40-12-900-aB3dE9".
  return std::to_string(pidNamespace) + "-" + std::to_string(pid) + "-" + std::to_string(ticks) + "-" + random;
}

std::string GoneProcess::temporaryName(const std::string& random) const {
  return std::string(TransferTemporary::kPrefix) + mark(random);
}

std::string GoneProcess::leavePartialIn(const std::string& folder, const std::string& random) const {
  const std::string name = temporaryName(random);
  const std::string path = folder + "/" + name;
  mkdir(path.c_str(), 0700);
  const int fd = open((path + "/data").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ssize_t written = write(fd, "partial", 7);
    (void)written;
    close(fd);
  }
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  TransferRecord::make(folderFd, mark(random), "item");
  close(folderFd);
  return name;
}
