#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "tasks/RootLoopScript.h"

class RootChannel;

// The root shell loop. It reads its standard input (the application's
// channel) until the greeting line, then copies our stand-in commands into a
// folder of its own (root's, mode 0700) and runs with a PATH of that folder
// and root's system folders and LC_ALL=C, so that nothing the user can write
// runs as root. It copies the stand-ins only when nobody but root and `user`
// (the user it works for) can have put them there or changed them; else it
// says "refused <why>" and ends. It says "ready", then takes one task after
// another:
//   in:  "task <length>\n" and that many bytes of script text
//   out: "done <exit status> <length>\n" and that many bytes of output
// The text goes into root's folder and runs from there in a subshell of the
// loop (its standard input /dev/null); NUL bytes of the output are dropped. The
// loop ends at the end of its input (the application closed the channel or
// exited), on anything it does not understand, or after `idleSeconds`
// without a task, and then removes its folder.
class BashSudoLauncherDaemonScript : public RootLoopScript {
 public:
  // The stand-in commands root takes copies of, by name.
  static constexpr const char* kStandIns[] = {"trevant-trash", "trevant-remove", "osascript", "open"};
  static constexpr const char* kReadyLine = "ready";
  // Begins the line the loop ends with when it will not use the stand-ins;
  // the rest says why.
  static constexpr const char* kRefusedPrefix = "refused ";

  BashSudoLauncherDaemonScript(const QString& standInsFolder, uid_t user, QByteArray greeting, int idleSeconds,
                               std::shared_ptr<RootChannel> channel, QString reason);

  // kStandIns as a list.
  static QList<QByteArray> standInNames();

  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override { return bash_; }
  QString adminReason() const override { return reason_; }
  std::shared_ptr<RootChannel> rootChannel() const override { return channel_; }

 private:
  QByteArray bash_;
  std::shared_ptr<RootChannel> channel_;
  QString reason_;
};
