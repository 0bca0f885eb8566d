#include "ScriptSandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

ScriptSandbox::ScriptSandbox() {
  root_.makeDir("work");
  root_.makeDir("bin");
  root_.makeDir("calls");
}

// None of these holds a slash or a NUL, so each can also be used as a file name. If a shell
// expanded "$(touch pwned)", it would create the file that wasPwned() looks for.
std::vector<QByteArray> ScriptSandbox::hostileNames() {
  return {QByteArray("with blank"), QByteArray("dq\"uote"), QByteArray("dollar$HOME"),
          QByteArray("back`id`tick"), QByteArray("back\\slash"), QByteArray("$(touch pwned)"),
          QByteArray("new\nline"), QByteArray("-rf"), QByteArray("before\nEOF\nafter"),
          QByteArray("\xff\xfe latin\xe9"), QByteArray("cr\rend"), QByteArray("'single'")};
}

QByteArray ScriptSandbox::workPath() const { return QByteArray::fromStdString(root_.file("work")); }

QByteArray ScriptSandbox::binPath() const { return QByteArray::fromStdString(root_.file("bin")); }

QByteArray ScriptSandbox::pathInWork(const QByteArray& name) const { return workPath() + '/' + name; }

void ScriptSandbox::addRecorder(const QByteArray& command, bool keepInput) {
  // The generated script prints the arguments only if there are any, since printf '%s\0' without
  // arguments still writes one empty field, which calls() would take for the next count.
  QByteArray calls = QByteArray::fromStdString(root_.file("calls/")) + command;
  // Each call: the argument count, then each argument, NUL-terminated.
  QByteArray text = "#!/bin/bash\n{ printf '%d\\0' \"$#\"; if (($#)); then printf '%s\\0' \"$@\"; fi; } >> '" + calls + ".args'\n";
  if (keepInput) text += "cat >> '" + calls + ".input'\n";
  text += "exit 0\n";
  addStandIn(command, text);
}

void ScriptSandbox::addPassThrough(const QByteArray& command) { addStandIn(command, "#!/bin/bash\nexec \"$@\"\n"); }

void ScriptSandbox::setEnvironment(const QString& name, const QString& value) {
  environment_.emplace_back(name, value);
}

void ScriptSandbox::addStandIn(const QByteArray& command, const QByteArray& text) {
  QByteArray stub = QByteArray::fromStdString(root_.file("bin/")) + command;
  // writeFile() creates the file with mode 0600, so the execute bit has to be added before bash
  // can run it by name.
  writeFile(stub, text);
  ::chmod(stub.constData(), 0700);
}

ScriptSandbox::Outcome ScriptSandbox::run(const QByteArray& script) const {
  QByteArray scriptPath = QByteArray::fromStdString(root_.file("script.sh"));
  writeFile(scriptPath, script);
  QProcess bash;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PATH", QString::fromStdString(root_.file("bin")) + ':' + environment.value("PATH"));
  for (const auto& [name, value] : environment_) environment.insert(name, value);
  bash.setProcessEnvironment(environment);
  bash.setWorkingDirectory(QFile::decodeName(workPath()));
  bash.start("/bin/bash", {QFile::decodeName(scriptPath)});
  // Gives the script an immediate end of input, so a recorder's `cat` outside a pipe or
  // here-document does not wait forever.
  bash.closeWriteChannel();
  bash.waitForFinished(-1);
  // A bash ended by a signal has no exit code of its own and is reported as -1.
  return {bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1, bash.readAllStandardOutput(),
          bash.readAllStandardError()};
}

std::vector<ScriptSandbox::Arguments> ScriptSandbox::calls(const QByteArray& command) const {
  QFile file(QString::fromStdString(root_.file("calls/")) + QString::fromUtf8(command) + ".args");
  std::vector<Arguments> result;
  // A recorder that was never called has no file, which reads as no calls.
  if (!file.open(QIODevice::ReadOnly)) return result;
  QList<QByteArray> fields = file.readAll().split('\0');
  // The final NUL leaves one empty field after the split, hence the + 1. A call `record -- a` is
  // stored as 2, --, a and splits into four fields: the count 2 takes the next two, index becomes
  // 3, and the loop ends. Empty arguments survive as empty fields.
  for (qsizetype index = 0; index + 1 < fields.size();) {
    qsizetype count = fields[index++].toLongLong();
    result.push_back(fields.mid(index, count));
    index += count;
  }
  return result;
}

QByteArray ScriptSandbox::input(const QByteArray& command) const {
  QFile file(QString::fromStdString(root_.file("calls/")) + QString::fromUtf8(command) + ".input");
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ScriptSandbox::wasPwned() const { return ::access(pathInWork("pwned").constData(), F_OK) == 0; }

// By bytes: a name that is not UTF-8 would not survive a QString.
void ScriptSandbox::writeFile(const QByteArray& path, const QByteArray& content) const {
  int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (descriptor < 0) return;
  ssize_t written = ::write(descriptor, content.constData(), size_t(content.size()));
  (void)written;
  ::close(descriptor);
}
