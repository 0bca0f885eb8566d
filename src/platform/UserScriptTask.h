#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class RootChannel;

// Runs the hosted handler, a bash script of ours, outside the application's
// own process group: `/bin/bash -c <handler text> <name> <arguments...>` in
// a new session with no terminal, its environment built from scratch (no
// variable of ours reaches it unless listed here). bash is handed the text
// itself, never a file to read: a file could be changed by any process of
// the user between our check and bash's reading. The handler prints one
// integer; a non-zero exit status is its error.
//
// A password, when given, is the only thing written to the handler's
// standard input: one line, from a buffer the caller owns, which is wiped as
// soon as it has been written. It never goes into the arguments, the
// environment or any file.
class UserScriptTask {
 public:
  // The error number of a run the user cancelled at the password prompt.
  static constexpr int kUserCancelledError = -128;
  // The handler's exit status when sudo refused the password.
  static constexpr int kPasswordRefusedStatus = 1;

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

  // The name the handler runs under ($0 in its text).
  static constexpr const char* kHandlerName = "trevant-hosted-handler";

  UserScriptTask(QByteArray handlerText, Environment environment);

  // The value the handler's environment gives "TREVANT_ROOT_CHANNEL" when
  // the loop's channel sits at its descriptors 3 (tasks in) and 4 (answers
  // out).
  static constexpr const char* kChannelVariable = "TREVANT_ROOT_CHANNEL";
  // The line the handler prints once sudo took the password, when it has a
  // channel: only then does the password go down the channel too.
  static constexpr const char* kAuthorizedLine = "authorized";

  // Runs the handler with `arguments` (bytes, as the handler gets them) and
  // waits for it (it returns at once once its script is started); an
  // argument holding a NUL byte, which would cut it short, fails the run.
  // `password`, when given, is written to its standard input with
  // a line feed and then overwritten with zeros. With a `channel`, its loop
  // ends go to the handler as descriptors 3 and 4, and once the handler says the password was taken, the password
  // and the channel's greeting go down the channel for the root side's sudo
  // (and our copies of the loop's ends close).
  Reply execute(const QList<QByteArray>& arguments, std::vector<char>* password = nullptr,
                RootChannel* channel = nullptr) const;

  // Overwrites a secret in place so that no copy of it stays in memory.
  static void wipe(std::vector<char>& secret);

 private:
  QByteArray handlerText_;
  Environment environment_;
};
