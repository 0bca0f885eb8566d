/*
 * Walks the numbered folders of /proc and keeps the ids whose owner and command name both match;
 * when /proc cannot be opened the list is empty.
 */
#include "runtime/UserProcesses.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {
QByteArray commandNameOf(int processFolder) {
  int descriptor = ::openat(processFolder, "comm", O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {};
  char buffer[64];
  ssize_t length = ::read(descriptor, buffer, sizeof buffer);
  ::close(descriptor);
  if (length <= 0) return {};
  QByteArray name(buffer, length);
  if (name.endsWith('\n')) name.chop(1);
  return name;
}
}  // namespace

std::vector<pid_t> UserProcesses::named(const QList<QByteArray>& names) {
  std::vector<pid_t> found;
  DIR* processes = ::opendir("/proc");
  if (!processes) return found;
  const uid_t user = ::geteuid();
  while (dirent* entry = ::readdir(processes)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    // "self" parses to 0 and "12a" leaves a tail, so neither passes for a process id.
    if (pid <= 0 || *end != '\0') continue;
    // Owner and name are both read through this descriptor, so they belong to one process even if
    // it ends and its id is reused in between.
    int processFolder = ::openat(::dirfd(processes), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (processFolder < 0) continue;
    struct stat owner {};
    // A process's folder belongs to its effective user.
    if (::fstat(processFolder, &owner) == 0 && owner.st_uid == user && names.contains(commandNameOf(processFolder)))
      found.push_back(pid_t(pid));
    ::close(processFolder);
  }
  ::closedir(processes);
  return found;
}
