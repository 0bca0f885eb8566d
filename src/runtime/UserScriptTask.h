#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Runs the hosted handler, a bash script of ours, outside the application's
// own process group: `/bin/bash -c <handler text> <name> <arguments...>` in
// a new session with no terminal, its environment built from scratch (no
// variable of ours reaches it unless listed here). bash is handed the text
// itself, never a file to read: a file could be changed by any process of
// the user between our check and bash's reading. The handler prints one
// integer; a non-zero exit status is its error. It runs only with the
// user's own rights: administrator runs never pass through it (SudoRun).
class UserScriptTask {
 public:
  // The error number of a run the user cancelled at the password prompt.
  static constexpr int kUserCancelledError = -128;

  struct Environment {
    // The folder of our stand-in commands, first on the handler's PATH.
    QString standInsFolder;
    // The sudo the application starts for administrator runs.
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

  // The name the handler runs under ($0 in its text).
  static constexpr const char* kHandlerName = "trevant-hosted-handler";

  UserScriptTask(QByteArray handlerText, Environment environment);

  // Runs the handler with `arguments` (bytes, as the handler gets them) and
  // waits for it (it returns at once once its script is started); an
  // argument holding a NUL byte, which would cut it short, fails the run.
  Reply execute(const QList<QByteArray>& arguments) const;

 private:
  QByteArray handlerText_;
  Environment environment_;
};
