#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

#include "TempDir.h"

// Runs script text under the real /bin/bash in a private working folder, with
// stand-in commands ahead on PATH that record the exact argument bytes each
// call received.
class ScriptSandbox {
 public:
  struct Outcome {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
  };
  using Arguments = QList<QByteArray>;

  ScriptSandbox();

  // Names whose bytes a shell would take for syntax if they were not quoted:
  // blanks, quotes, $, backquotes, backslashes, a command substitution, line
  // breaks, a leading "-", a line "EOF" and bytes that are not UTF-8.
  static std::vector<QByteArray> hostileNames();

  // The working folder the script runs in; "pwned" must never appear in it.
  QByteArray workPath() const;
  QByteArray pathInWork(const QByteArray& name) const;
  // The folder of the stand-ins, first on the script's PATH.
  QByteArray binPath() const;
  // Makes `command` a stand-in that records its arguments (and its standard
  // input, when `keepInput`) and exits 0.
  void addRecorder(const QByteArray& command, bool keepInput = false);
  // Makes `command` a stand-in that runs its arguments as a command (a sudo
  // for a test that already runs as root).
  void addPassThrough(const QByteArray& command);
  // Sets a variable of the environment bash starts with (LC_ALL, for one:
  // bash reads the script in the locale it starts in).
  void setEnvironment(const QString& name, const QString& value);
  Outcome run(const QByteArray& script) const;
  // Every call of a recorder, in order.
  std::vector<Arguments> calls(const QByteArray& command) const;
  // The standard input of the recorder's calls, one after another.
  QByteArray input(const QByteArray& command) const;
  bool wasPwned() const;
  void writeFile(const QByteArray& path, const QByteArray& content = "x") const;

 private:
  void addStandIn(const QByteArray& command, const QByteArray& text);

  TempDir root_;
  std::vector<std::pair<QString, QString>> environment_;
};
