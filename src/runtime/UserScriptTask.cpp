/*
 * Runs a bash text in a child process and turns its output and exit status into a Reply. execute
 * builds the arguments and environment, spawns the child with its standard output on a pipe, reads
 * that pipe to its end and then reaps the child. Pipe and spawn settings are local to each run.
 */
#include "runtime/UserScriptTask.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>

#include "runtime/ArgumentVector.h"
#include "runtime/SessionSpawn.h"
#include "runtime/SpawnPipe.h"

namespace {

// Ends only when every copy of the write end is closed, including one held by a background program
// the script left running with the same output.
QByteArray readAll(int fd) {
  QByteArray output;
  char chunk[512];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    output.append(chunk, count);
  }
  return output;
}

// "42\n" gives 42; empty output, extra words or a number beyond 64 bits give none.
std::optional<qint64> printedInteger(const QByteArray& output) {
  bool isNumber = false;
  const qint64 value = output.trimmed().toLongLong(&isNumber);
  if (!isNumber) return std::nullopt;
  return value;
}

int waitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A wait interrupted by a signal is repeated, as giving up would leave the child unreaped.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

UserScriptTask::Environment UserScriptTask::Environment::system(const QString& standInsFolder) {
  Environment environment;
  environment.standInsFolder = standInsFolder;
  environment.home = qEnvironmentVariable("HOME");
  environment.lang = qEnvironmentVariable("LANG", QStringLiteral("C.UTF-8"));
  environment.sessionVariables = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                  QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                  QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("XDG_DATA_DIRS"),
                                  QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME")};
  return environment;
}

QStringList UserScriptTask::Environment::entries() const {
  QStringList entries = {QStringLiteral("PATH=") + standInsFolder + QStringLiteral(":/usr/bin:/bin"),
                         QStringLiteral("HOME=") + home, QStringLiteral("LANG=") + lang};
  for (const QString& name : sessionVariables) {
    // A variable that is set but empty is passed on as "NAME="; an unset one is left out.
    if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
      entries.append(name + '=' + qEnvironmentVariable(name.toLocal8Bit().constData()));
  }
  return entries;
}

UserScriptTask::UserScriptTask(QByteArray handlerText, Environment environment)
    : handlerText_(std::move(handlerText)), environment_(std::move(environment)) {}

UserScriptTask::Reply UserScriptTask::execute(const QList<QByteArray>& arguments) const {
  Reply failed;
  failed.errorNumber = -1;
  const QList<QByteArray> argumentVector =
      QList<QByteArray>{"/bin/bash", "-c", handlerText_, QByteArray(kHandlerName)} + arguments;
  const bool cutShort = std::any_of(argumentVector.cbegin(), argumentVector.cend(),
                                    [](const QByteArray& argument) { return argument.contains('\0'); });
  SpawnPipe output;
  if (cutShort || !output.open()) return failed;

  SessionSpawn spawning;
  posix_spawn_file_actions_addopen(spawning.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(spawning.actions(), output.writeEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(spawning.actions(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ArgumentVector argv(argumentVector);
  ArgumentVector envp(environment_.entries());
  pid_t pid = 0;
  const int spawned = spawning.start(pid, "/bin/bash", argv.data(), envp.data());
  // Must come before the reading: while this process holds a write end, the pipe never reports its
  // end.
  output.closeWrite();
  if (spawned != 0) return failed;

  // Read first, then wait: a handler that prints more than the pipe holds would block and never
  // exit if nobody read.
  const QByteArray printed = readAll(output.readEnd());
  const int status = waitForExit(pid);

  Reply reply;
  reply.success = status == 0;
  reply.errorNumber = status;
  // A handler that exits with 0 but prints no integer still succeeds, with an empty value.
  if (reply.success) reply.value = printedInteger(printed);
  return reply;
}
