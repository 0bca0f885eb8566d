#pragma once

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The two one-way connections between the application and its root shell
// loop, each a pair of sockets. The loop reads its tasks from one (its
// standard input) and answers on the other (its standard output). The
// application alone holds the other ends (they close on exec, so no other
// child inherits them, and a socket cannot be opened again through /proc):
// no other process can hand root a task, and the loop reads the end of its
// input when the application closes it or exits.
class RootChannel {
 public:
  // None when the sockets cannot be made. The greeting follows the password
  // on the loop's input (see sendPasswordAndGreeting).
  static std::shared_ptr<RootChannel> open(QByteArray greeting);
  ~RootChannel();
  RootChannel(const RootChannel&) = delete;
  RootChannel& operator=(const RootChannel&) = delete;

  // The loop's ends, to be placed at its standard input and output by the
  // process that starts it; -1 once closed here. Never below 10, so placing
  // them at 3 and 4 cannot overwrite one with the other.
  int loopInput() const { return loopInput_; }
  int loopOutput() const { return loopOutput_; }
  // The loop's ends are in the started process now, or it will not start:
  // our copies go, so that its end reaches us as the end of its answers.
  void closeLoopEnds();

  // sudo reads the password from the loop's input, and then the loop reads
  // on. When sudo asks for no password (root, or a rule without one) the
  // line stays for the loop, which skips everything before the greeting.
  bool sendPasswordAndGreeting(const std::vector<char>& password);
  // False once the loop has gone or the input was closed.
  bool send(const QByteArray& bytes);
  // Ends the loop's input: the loop ends after its current task.
  void closeInput();

  // Blocking reads of the loop's answers; none at their end, on an error or
  // once interrupted.
  std::optional<QByteArray> readLine();
  std::optional<QByteArray> readExactly(qsizetype size);
  // Wakes a blocked read, which then answers none, as do later reads. Any
  // thread.
  void interrupt();

 private:
  RootChannel() = default;
  bool fill();

  QByteArray greeting_;
  std::mutex inputLock_;
  int input_ = -1;  // we write the loop's tasks here
  int loopInput_ = -1;  // the loop reads them here
  int loopOutput_ = -1;  // the loop answers here
  int answers_ = -1;  // we read the answers here
  int wake_ = -1;  // an eventfd that interrupts a read
  std::atomic<bool> interrupted_ = false;
  QByteArray buffered_;
};
