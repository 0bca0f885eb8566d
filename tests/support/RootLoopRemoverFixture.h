#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QCoreApplication>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <chrono>

#include "EventLoop.h"
#include "HostedRootLoop.h"
#include "TempDir.h"
#include "TrashFixture.h"
#include "files/FileImmutability.h"
#include "operations/FinderRemover.h"
#include "operations/FinderRemoverEnvironment.h"
#include "operations/FinderRemoverItem.h"
#include "operations/FinderRemoverListener.h"
#include "runtime/NotificationCenter.h"
#include "tasks/BashTasksManager.h"
#include "tasks/MoveToTrashUsingShellBashScript.h"
#include "trash/FreedesktopTrash.h"

// Records a remover's reports in order: "not allowed", "no control",
// "removed", "finished".
class RecordingRemoverListener : public FinderRemoverListener {
 public:
  void onUserWasnotAllowedExecuteRemover(FinderRemover&) override { events.push_back("not allowed"); }
  void onUserNotGrantedControlToFinder(FinderRemover&, const Error&) override { events.push_back("no control"); }
  void onRemover(FinderRemover&, const std::vector<std::shared_ptr<FinderRemoverItem>>& items) override {
    events.push_back("removed");
    removed = items;
  }
  void onRemoverFinished(FinderRemover&) override { events.push_back("finished"); }

  bool finished() const { return !events.empty() && events.back() == "finished"; }

  std::vector<std::string> events;
  std::vector<std::shared_ptr<FinderRemoverItem>> removed;
};

// A root shell loop as the application runs it, started through
// `sudoProgram` (a fake sudo, or the real one), with a password prompt that
// answers each try from a list (the right password once it is empty),
// and the removers' environment over it: items go to the Trash of `trashOwner`
// through the built stand-ins.
class RootLoopRemoverFixture {
 public:
  // How long a run may take before a wait gives up: a run with three wrong
  // passwords spends seconds in sudo's delays alone, and a machine busy with
  // other work, or a sanitizer's build, makes every step slower.
  static constexpr int kWaitMs = 120000;
  inline static const QByteArray kPassword = "open \"sesame\" $(now)";

  explicit RootLoopRemoverFixture(const QString& sudoProgram)
      : loop(std::make_unique<HostedRootLoop>(
            sudoProgram,
            [this]() -> std::optional<QByteArray> {
              waitForPromptBroughtForward();
              if (whilePromptShown) std::exchange(whilePromptShown, nullptr)();
              if (promptAnswers.empty()) return kPassword;
              auto answer = promptAnswers.front();
              promptAnswers.pop_front();
              return answer;
            },
            work.qpath(), notifications)),
        manager(loop->manager) {
    // nobody's home, which nobody's own rights reach to make its Trash.
    ::chmod(files.path().c_str(), 0755);
    TrashFixture::makeFolder(file("home"));
    TrashFixture::chownTree(file("home"), TrashFixture::kNobody, TrashFixture::kNogroup);
  }

  // Ends the loop and waits until its script has gone. A standard
  // environment made from this one leans on the loop and the fixture, so it
  // goes first.
  ~RootLoopRemoverFixture() {
    if (FinderRemoverEnvironment::standard().tasksManager == manager) FinderRemoverEnvironment::setStandard({});
    notifications.post(QString::fromLatin1(BashSudoLauncher::kTerminationNotification));
    processEventsUntil([this] { return !loop->anyRunning(); }, kWaitMs);
    TrashFixture::clearFlagsBelow(QByteArray::fromStdString(files.path()));
  }

  FinderRemoverEnvironment environment() {
    FinderRemoverEnvironment environment;
    environment.tasksManager = manager;
    environment.passwordPromptCheckInterval = std::chrono::milliseconds(1);
    environment.bringPasswordPromptForward = [this] {
      ++promptChecks;
      if (!promptShown) return false;
      promptBroughtForward = true;
      return true;
    };
    environment.makeTrashScript = [this](ChosenItems items) -> std::shared_ptr<BashScript> {
      return std::make_shared<MoveToTrashUsingShellBashScript>(std::move(items), trashOwner);
    };
    return environment;
  }

  QByteArray file(const std::string& relative) const { return QByteArray::fromStdString(files.file(relative)); }

  TempDir files;  // the items, and the home Trash beside them on one device
  FreedesktopTrash trashOwner{QByteArray::fromStdString(files.file("home/Trash")), TrashFixture::kNobody,
                              TrashFixture::kNogroup};
  std::deque<std::optional<QByteArray>> promptAnswers;
  // Done once while the password is asked, before the answer.
  std::function<void()> whilePromptShown;
  // While the prompt is asked the password window counts as on screen; the
  // prompt answers once the remover has brought it forward, or never waits
  // when `waitForPrompt` is off.
  bool waitForPrompt = true;
  std::atomic<bool> promptShown = false;
  std::atomic<bool> promptBroughtForward = false;
  std::atomic<int> promptChecks = 0;

 private:
  // The prompt is asked on the main thread: like a dialog, it runs the
  // event loop while it waits.
  void waitForPromptBroughtForward() {
    if (!waitForPrompt) return;
    promptShown = true;
    processEventsUntil([this] { return promptBroughtForward.load(); }, kWaitMs);
    promptShown = false;
  }

  TempDir work;
  NotificationCenter notifications;

 public:
  std::unique_ptr<HostedRootLoop> loop;
  std::shared_ptr<BashTasksManager> manager;
};
