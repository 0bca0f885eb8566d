#include "platform/UserScriptTask.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>

#include "platform/PipeWrite.h"
#include "platform/RootChannel.h"

namespace {

// A pipe whose ends close on exec; the child gets its end by dup2 only.
struct HandlerPipe {
  int read = -1;
  int write = -1;
  bool open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void closeRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  ~HandlerPipe() {
    closeRead();
    closeWrite();
  }
};

// Null-terminated argument or environment vector over byte strings that live
// as long as the vector.
class CStringVector {
 public:
  explicit CStringVector(const QStringList& items) {
    for (const QString& item : items) bytes_.push_back(item.toLocal8Bit());
    pointAtBytes();
  }
  explicit CStringVector(const QList<QByteArray>& items) : bytes_(items.cbegin(), items.cend()) { pointAtBytes(); }
  char* const* data() { return pointers_.data(); }

 private:
  void pointAtBytes() {
    for (QByteArray& item : bytes_) pointers_.push_back(item.data());
    pointers_.push_back(nullptr);
  }

  std::vector<QByteArray> bytes_;
  std::vector<char*> pointers_;
};

// One line of the handler's output, read a byte at a time so nothing after
// it is taken; none at the end.
std::optional<QByteArray> readOneLine(int fd) {
  QByteArray line;
  for (;;) {
    char byte = 0;
    const ssize_t count = ::read(fd, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    if (byte == '\n') return line;
    line.append(byte);
  }
}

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

std::optional<qint64> printedInteger(const QByteArray& output) {
  bool isNumber = false;
  const qint64 value = output.trimmed().toLongLong(&isNumber);
  if (!isNumber) return std::nullopt;
  return value;
}

int waitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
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
                         QStringLiteral("HOME=") + home, QStringLiteral("LANG=") + lang,
                         QStringLiteral("SUDO=") + sudoProgram};
  for (const QString& name : sessionVariables) {
    if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
      entries.append(name + '=' + qEnvironmentVariable(name.toLocal8Bit().constData()));
  }
  return entries;
}

UserScriptTask::UserScriptTask(QByteArray handlerText, Environment environment)
    : handlerText_(std::move(handlerText)), environment_(std::move(environment)) {}

void UserScriptTask::wipe(std::vector<char>& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

UserScriptTask::Reply UserScriptTask::execute(const QList<QByteArray>& arguments, std::vector<char>* password,
                                              RootChannel* channel) const {
  Reply failed;
  failed.errorNumber = -1;
  const QList<QByteArray> argumentVector =
      QList<QByteArray>{"/bin/bash", "-c", handlerText_, QByteArray(kHandlerName)} + arguments;
  const bool cutShort = std::any_of(argumentVector.cbegin(), argumentVector.cend(),
                                    [](const QByteArray& argument) { return argument.contains('\0'); });
  HandlerPipe input, output;
  if (cutShort || !input.open() || !output.open()) {
    if (password) wipe(*password);
    return failed;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (channel) {
    posix_spawn_file_actions_adddup2(&actions, channel->loopInput(), 3);
    posix_spawn_file_actions_adddup2(&actions, channel->loopOutput(), 4);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A new session: no controlling terminal, so sudo can never ask on one,
  // and the application's signals to its own group never reach the script.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  CStringVector argv(argumentVector);
  QStringList entries = environment_.entries();
  if (channel) entries.append(QString::fromLatin1(kChannelVariable) + QStringLiteral("=1"));
  CStringVector envp(entries);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/bin/bash", &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  input.closeRead();
  output.closeWrite();
  if (spawned != 0) {
    if (password) wipe(*password);
    return failed;
  }

  QByteArray printed;
  if (password) {
    // The line end goes on its own: growing the buffer would leave a copy of
    // the password behind in freed memory, unwiped.
    PipeWrite::all(input.write, password->data(), password->size());
    PipeWrite::all(input.write, "\n", 1);
    // A refused password must not reach the channel: sudo would read it
    // there before the right one of a later try.
    if (channel) {
      const std::optional<QByteArray> said = readOneLine(output.read);
      if (said == QByteArray(kAuthorizedLine)) {
        channel->sendPasswordAndGreeting(*password);
        // The handler's sudo has the loop's ends now; a refused try keeps
        // ours for the next.
        channel->closeLoopEnds();
      } else if (said) {
        printed = *said + '\n';
      }
    }
    wipe(*password);
  }
  input.closeWrite();
  printed += readAll(output.read);
  const int status = waitForExit(pid);

  Reply reply;
  reply.success = status == 0;
  reply.errorNumber = status;
  if (reply.success) reply.value = printedInteger(printed);
  return reply;
}
