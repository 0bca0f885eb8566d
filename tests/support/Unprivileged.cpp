#include "Unprivileged.h"

#include <QCoreApplication>
#include <QThreadPool>

#include "UnprivilegedProcess.h"
#include "UserPrivateFolders.h"

#include <grp.h>
#include <stdlib.h>
#include <unistd.h>

#include <exception>
#include <string>

namespace {

constexpr uid_t kNobody = 65534;

// A child gets only the thread that forks. A pool that kept threads from
// earlier work (Qt's painting keeps one for large fills) would wait for them
// in the child for ever, so every pool ends its threads first; each starts
// new ones when it is next given work.
void endThreadPoolThreads() {
  QThreadPool::globalInstance()->waitForDone();
  if (QCoreApplication* application = QCoreApplication::instance()) {
    for (QThreadPool* pool : application->findChildren<QThreadPool*>()) pool->waitForDone();
  }
}

}  // namespace

std::string runUnprivileged(const std::function<std::string()>& work) {
  if (getuid() != 0) return work();
  return runAsUser(kNobody, kNobody, work);
}

std::string runUnprivilegedInNewProcess(std::string (*work)()) {
  if (getuid() != 0) return work();
  return UnprivilegedProcess::run(kNobody, kNobody, work);
}

std::string runAsUser(uid_t uid, gid_t gid, const std::function<std::string()>& work) {
  endThreadPoolThreads();
  // The child's temporary folder is its own: this run's may be one the user
  // cannot write, or cannot even enter.
  const UserPrivateFolders folders(uid, gid);
  if (!folders.made()) return "cannot make the child's temporary folder";
  int ends[2];
  if (pipe(ends) != 0) return "pipe failed";
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::string answer = "cannot drop privileges";
    bool answered = false;
    if (setenv("TMPDIR", folders.temporary().c_str(), 1) == 0 && setgroups(0, nullptr) == 0 &&
        setresgid(gid, gid, gid) == 0 && setresuid(uid, uid, uid) == 0) {
      // What the work throws ends the copy here, never in the copy's own
      // run of the remaining tests.
      try {
        answer = work();
        answered = true;
      } catch (const std::exception& error) {
        answer = std::string("the work threw: ") + error.what();
      } catch (...) {
        answer = "the work threw";
      }
    }
    ssize_t written = write(ends[1], answer.data(), answer.size());
    _exit(answered && written == static_cast<ssize_t>(answer.size()) ? 0 : 3);
  }
  close(ends[1]);
  return UnprivilegedProcess::answerOf(child, ends[0]);
}
