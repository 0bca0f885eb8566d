#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class RootChannel;

// Runs a text as root through sudo, started by this process itself: no
// other process of the user ever holds the password, the text or the root
// shell loop's channel. sudo starts in a new session without a terminal
// (so it can never ask on one) and with an environment of ours; it reads
// the password from a pipe this process writes, or from the loop's channel,
// and root's bash gets the text as its -c argument, with a clean
// environment (LC_ALL=C, a PATH of root's own folders): root never reads a
// file for it, and nothing of the user's changes what it does. sudo is
// set-user-ID, so no process of the user can look into it through /proc.
//
// The password comes from a buffer the caller owns and is never copied; it
// never goes into the arguments, the environment or any file.
class SudoRun {
 public:
  // sudo's exit status when it refused the password.
  static constexpr int kPasswordRefusedStatus = 1;
  // The name root's bash runs under ($0).
  static constexpr const char* kRootName = "trevant-root-task";

  explicit SudoRun(QString sudoProgram);

  // sudo's answer to the password: 0 when it took it (it ran /bin/true),
  // else its exit status; -1 when it could not be started.
  int checkPassword(const std::vector<char>& password) const;
  // Starts `text` as root, its input /dev/null, its output and errors into
  // the file `outputPath` (made by this user). Answers sudo's process id,
  // or -1.
  pid_t startTask(const QByteArray& text, const QByteArray& outputPath, const std::vector<char>& password) const;
  // Starts the root shell loop `text` on the channel's loop ends (its input
  // and output) and sends the password and the greeting down the channel
  // for sudo; our copies of the loop's ends then close. Answers sudo's
  // process id, or -1.
  pid_t startLoop(const QByteArray& text, RootChannel& channel, const std::vector<char>& password) const;

  // Waits for a started run on a thread of its own, so that it leaves no
  // zombie, and calls `ended` from that thread once it has ended.
  static void reapWhenEnded(pid_t pid, std::function<void()> ended = {});
  // Overwrites a secret in place so that no copy of it stays in memory.
  static void wipe(std::vector<char>& secret);

 private:
  pid_t spawn(const QList<QByteArray>& command, int input, int output, const QByteArray& outputPath) const;

  QString sudoProgram_;
};
