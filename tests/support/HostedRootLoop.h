#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/MainThread.h"
#include "runtime/NotificationCenter.h"
#include "tasks/AdminPasswordPrompt.h"
#include "tasks/AppleScriptsManager2.h"
#include "tasks/BashTaskAppleScriptStart.h"
#include "tasks/BashTasksManager.h"

// A password prompt that answers each try with the next answer of its
// source (none is a cancel), on the main thread, as a dialog would, and
// keeps the buffers it handed out, to see them wiped.
class ScriptedAdminPrompt : public AdminPasswordPrompt {
 public:
  using Source = std::function<std::optional<QByteArray>()>;
  explicit ScriptedAdminPrompt(Source source) : source_(std::move(source)) {}
  // Answers from the list, then cancels.
  static std::shared_ptr<ScriptedAdminPrompt> answering(std::deque<std::optional<QByteArray>> answers) {
    auto left = std::make_shared<std::deque<std::optional<QByteArray>>>(std::move(answers));
    return std::make_shared<ScriptedAdminPrompt>([left]() -> std::optional<QByteArray> {
      if (left->empty()) return std::nullopt;
      std::optional<QByteArray> next = left->front();
      left->pop_front();
      return next;
    });
  }

  void requestAdminPassword(const Request& request, Answer answer) override {
    requests.push_back(request);
    answer_ = std::move(answer);
    answerNext();
  }
  void passwordRefused() override {
    ++refusals;
    answerNext();
  }
  void endRequest() override { ++ends; }

  std::vector<Request> requests;
  std::vector<std::shared_ptr<std::vector<char>>> handedOut;
  int refusals = 0;
  int ends = 0;

 private:
  void answerNext() {
    std::optional<QByteArray> next = source_();
    std::shared_ptr<std::vector<char>> password;
    if (next) password = std::make_shared<std::vector<char>>(next->cbegin(), next->cend());
    if (password) handedOut.push_back(password);
    MainThread::dispatchAsync([answer = answer_, password] { answer(password); });
  }

  Source source_;
  Answer answer_;
};

// The root shell loop as the application runs it, through the built hosted
// handler and `sudoProgram` (a fake sudo, or the real one), with the built
// stand-ins and a scripted prompt.
class HostedRootLoop {
 public:
  HostedRootLoop(const QString& sudoProgram, ScriptedAdminPrompt::Source answers, const QString& workFolder,
                 NotificationCenter& notifications,
                 std::chrono::milliseconds idleTime = BashSudoLauncher::kIdleTime,
                 const QString& standInsFolder = QStringLiteral(TREVANT_STANDINS_DIR))
      : prompt(std::make_shared<ScriptedAdminPrompt>(std::move(answers))),
        runner(configuration(sudoProgram, workFolder, standInsFolder)) {
    runner.setAdminPasswordPrompt(prompt);
    BashSudoLauncher::Environment launcher;
    launcher.standInsFolder = standInsFolder;
    launcher.notifications = &notifications;
    launcher.idleTime = idleTime;
    QDir().mkpath(workFolder + QStringLiteral("/tasks"));
    manager = BashTasksManager::createWithRootLoop(
        [this]() -> std::shared_ptr<BashTaskStartBehaviour> {
          return std::make_shared<BashTaskAppleScriptStart>(
              runner, [] { return BSDProcess::allProcesses(); }, std::chrono::milliseconds(100));
        },
        TempFileManager(workFolder + QStringLiteral("/tasks"), TempFileManager::systemRandom()), launcher);
  }

  // A loop has started and not ended.
  bool loopStarted() const { return manager->sudoLauncher()->loopStarted(); }
  // Some task, the loop's own included, has not finished.
  bool anyRunning() const { return !manager->tasks().isEmpty(); }

  std::shared_ptr<ScriptedAdminPrompt> prompt;
  AppleScriptsManager2 runner;
  std::shared_ptr<BashTasksManager> manager;

 private:
  static AppleScriptsManager2::Configuration configuration(const QString& sudoProgram, const QString& workFolder,
                                                           const QString& standInsFolder) {
    AppleScriptsManager2::Configuration configuration;
    configuration.scriptsFolder = workFolder + QStringLiteral("/Application Scripts");
    configuration.unpack = &AppleScriptsManager2::Configuration::unpackBuiltHandler;
    configuration.environment.standInsFolder = standInsFolder;
    configuration.environment.sudoProgram = sudoProgram;
    configuration.environment.home = workFolder;
    configuration.environment.lang = QStringLiteral("C.UTF-8");
    return configuration;
  }
};
