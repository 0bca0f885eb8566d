#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "runtime/NotificationCenter.h"
#include "runtime/SerialWorkQueue.h"
#include "tasks/BashScript.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/BashTaskStartInvocation.h"

class RootChannel;

// The application's side of the root shell loop. Tasks that need root wait
// here in arrival order; the first one starts the loop (one password prompt
// per loop), and each is then sent down the loop's channel, a pair of pipes
// only this process holds: the task's text goes down, its exit status and
// output come back. The loop ends when the application closes the channel
// (on quitting, or after kIdleTime without a task: the next task asks for the
// password again) or exits. All state belongs to one serial queue; the
// answers are read on a thread of their own and handed to that queue.
class BashSudoLauncher : public std::enable_shared_from_this<BashSudoLauncher> {
 public:
  struct Task {
    // The text root runs, as the task built it.
    QByteArray scriptText;
    // What root is needed for, shown with the prompt when the task starts a
    // loop.
    QString reason;
    std::function<void(const BashTaskExecutionResult&)> completion;
  };

  // Starts the loop's script as root, asking for the administrator password
  // once, and calls `loopEnded` (from any thread) with the start's result
  // once the loop has ended or could not start (password refused or
  // cancelled).
  using LoopStart = std::function<void(std::shared_ptr<BashScript> loopScript,
                                       std::function<void(const BashTaskExecutionResult&)> loopEnded)>;

  static constexpr std::chrono::milliseconds kIdleTime = std::chrono::minutes(5);

  struct Environment {
    LoopStart loopStart;
    // The folder of our stand-in commands; root runs copies of them.
    QString standInsFolder = defaultStandInsFolder();
    NotificationCenter* notifications = &NotificationCenter::defaultCenter();
    // How long the loop waits for a task before it ends.
    std::chrono::milliseconds idleTime = kIdleTime;
  };

  static constexpr const char* kQueueLabel = "com.zelvane.MultiscriptConversationManager";
  static constexpr const char* kTerminationNotification = "applicationWillTerminate";

  static std::shared_ptr<BashSudoLauncher> create(Environment environment);
  ~BashSudoLauncher();
  BashSudoLauncher(const BashSudoLauncher&) = delete;
  BashSudoLauncher& operator=(const BashSudoLauncher&) = delete;

  static QString defaultStandInsFolder();

  // Queues the invocation's script text; its result, then its
  // executionCompletion, arrive on the main thread.
  void execute(const BashTaskStartInvocation& invocation);
  // On quitting: the loop's channel closes, and the loop ends after the task
  // it runs. Waits for the queue.
  void terminate();
  // Whether a loop has been started and has not ended (waits for the queue).
  bool loopStarted();

 private:
  explicit BashSudoLauncher(Environment environment);
  void setUp();
  void processNext();
  void startDaemon();
  void sendCurrentTask();
  void readAnswers(std::shared_ptr<RootChannel> channel, unsigned loop);
  void loopReady(unsigned loop);
  void taskAnswered(unsigned loop, int status, const QByteArray& output);
  void finishCurrentTask(const BashTaskExecutionResult& result);
  void continueAfterCurrentTask();
  void scheduleIdleEnd();
  void endLoopIfIdle(unsigned loop, unsigned idleMark);
  void daemonDidEnd(unsigned loop, const BashTaskExecutionResult& startResult);
  void closeLoop();

  Environment environment_;
  // Owned by queue_ from here on.
  std::deque<Task> executionQueue_;
  std::optional<Task> currentTask_;
  bool started_ = false;
  // The loop said it is ready for tasks.
  bool ready_ = false;
  bool taskSent_ = false;
  bool terminated_ = false;
  // Set from the report of the current task until the queue moves past it,
  // so a loop ending in between does not report that task a second time.
  bool finishingCurrentTask_ = false;
  // Which loop the answers and ends belong to: those of an earlier one are
  // ignored.
  unsigned loop_ = 0;
  unsigned idleMark_ = 0;
  std::shared_ptr<RootChannel> channel_;
  std::thread reader_;

  // The queue goes after the state it owns, having run what is left; the
  // quit notice, which posts to it, goes before it.
  SerialWorkQueue queue_{kQueueLabel};
  NotificationObserverScope observers_;
};
