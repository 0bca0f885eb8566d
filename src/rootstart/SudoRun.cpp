#include "rootstart/SudoRun.h"

#include <fcntl.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <thread>

#include "rootstart/RootChannel.h"
#include "runtime/ArgumentVector.h"
#include "runtime/PipeWrite.h"
#include "runtime/SessionSpawn.h"
#include "runtime/SpawnPipe.h"

namespace {

// The command root runs: its environment from scratch, and a bash that
// reads no rc file (a bash whose input is a socket would read root's
// ~/.bashrc, as if started by a remote shell daemon).
QList<QByteArray> rootBash(const QByteArray& text) {
  return {"/usr/bin/env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL=C", "HOME=/root", "/bin/bash",
          "--norc", "-c", text, SudoRun::kRootName};
}

int waitForEnd(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool writePasswordLine(int fd, const std::vector<char>& password) {
  // The line end goes on its own: a copy of the password with it would stay
  // behind unwiped.
  return PipeWrite::all(fd, password.data(), password.size()) && PipeWrite::all(fd, "\n", 1);
}

}  // namespace

SudoRun::SudoRun(QString sudoProgram) : sudoProgram_(std::move(sudoProgram)) {}

void SudoRun::wipe(std::vector<char>& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

void SudoRun::reapWhenEnded(pid_t pid, std::function<void()> ended) {
  std::thread([pid, ended = std::move(ended)] {
    waitForEnd(pid);
    if (ended) ended();
  }).detach();
}

// sudo at descriptors 0 and 1 as given, its errors to `outputPath` when
// given (opened by the child, with the user's rights), else nowhere.
pid_t SudoRun::spawn(const QList<QByteArray>& command, int input, int output, const QByteArray& outputPath) const {
  const QList<QByteArray> argumentVector =
      QList<QByteArray>{QFile::encodeName(sudoProgram_), "-S", "-k", "-p", "", "--"} + command;
  if (std::any_of(argumentVector.cbegin(), argumentVector.cend(),
                  [](const QByteArray& argument) { return argument.contains('\0'); }))
    return -1;
  SessionSpawn spawning;
  posix_spawn_file_actions_t* actions = spawning.actions();
  posix_spawn_file_actions_adddup2(actions, input, STDIN_FILENO);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  } else if (!outputPath.isEmpty()) {
    posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, outputPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    posix_spawn_file_actions_adddup2(actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ArgumentVector argv(argumentVector);
  ArgumentVector envp(QList<QByteArray>{"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL=C"});
  pid_t pid = 0;
  const int spawned = spawning.start(pid, argv.data()[0], argv.data(), envp.data());
  return spawned == 0 ? pid : -1;
}

int SudoRun::checkPassword(const std::vector<char>& password) const {
  SpawnPipe input;
  if (!input.open()) return -1;
  const pid_t pid = spawn({"/bin/true"}, input.readEnd(), -1, {});
  input.closeRead();
  if (pid < 0) return -1;
  writePasswordLine(input.writeEnd(), password);
  input.closeWrite();
  return waitForEnd(pid);
}

pid_t SudoRun::startTask(const QByteArray& text, const QByteArray& outputPath,
                         const std::vector<char>& password) const {
  SpawnPipe input;
  if (!input.open()) return -1;
  // The text reads /dev/null: the pipe's password line is sudo's alone.
  const pid_t pid = spawn(rootBash("exec </dev/null\n" + text), input.readEnd(), -1, outputPath);
  input.closeRead();
  if (pid < 0) return -1;
  writePasswordLine(input.writeEnd(), password);
  return pid;
}

pid_t SudoRun::startLoop(const QByteArray& text, RootChannel& channel, const std::vector<char>& password) const {
  const pid_t pid = spawn(rootBash(text), channel.loopInput(), channel.loopOutput(), {});
  // sudo has the loop's ends now, or will never have them: ours go, so that
  // the loop's end reaches us as the end of its answers.
  channel.closeLoopEnds();
  if (pid < 0) return -1;
  channel.sendPasswordAndGreeting(password);
  return pid;
}
