#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Runs the hosted handler, a bash script of ours, outside the application's
// own process group: `/bin/bash <handler> <arguments...>` in a new session
// with no terminal, its environment built from scratch (no variable of ours
// reaches it unless listed here). The handler prints one integer; a
// non-zero exit status is its error.
//
// A password, when given, is the only thing written to the handler's
// standard input: one line, from a buffer the caller owns, which is wiped as
// soon as it has been written. It never goes into the arguments, the
// environment or any file.
class UserScriptTask {
 public:
  // The error number of a run the user cancelled at the password prompt.
  static constexpr int kUserCancelledError = -128;

  struct Environment {
    // The folder of our stand-in commands, first on the handler's PATH.
    QString standInsFolder;
    // The sudo the handler uses for administrator runs.
    QString sudoProgram = QStringLiteral("/usr/bin/sudo");
    QString home;
    QString lang;
    // Variables passed on unchanged when set, so that the stand-ins reach the
    // desktop session (an `open` needs the display and the session bus).
    QStringList sessionVariables;

    // The running session's home, language and desktop variables.
    static Environment system(const QString& standInsFolder);
    // The handler's whole environment, one "NAME=value" each.
    QStringList entries() const;
  };

  struct Reply {
    bool success = false;
    // The integer the handler printed; none when it printed none.
    std::optional<qint64> value;
    // The handler's error when it did not succeed: its exit status, or -1
    // when it could not be started or was killed.
    int errorNumber = 0;
  };

  UserScriptTask(QString handlerPath, Environment environment);

  // Runs the handler and waits for it (it returns at once once its script is
  // started). `password`, when given, is written to its standard input with
  // a line feed and then overwritten with zeros.
  Reply execute(const QStringList& arguments, std::vector<char>* password = nullptr) const;

  // Overwrites a secret in place so that no copy of it stays in memory.
  static void wipe(std::vector<char>& secret);

 private:
  QString handlerPath_;
  Environment environment_;
};
