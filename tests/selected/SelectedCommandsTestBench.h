#pragma once

#include <memory>
#include <vector>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "SelectedCommandsDoubles.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/SelectedCommands.h"
#include "settings/UserDefaults.h"

// The Selected list's commands with doubles all round: a scanned tree under
// /scan (folders a and b, files a/1, a/2, b/3, c), a list, the main window,
// the diagram, scripted alerts and folder panel, held performers and review
// sheets that stay until dismissed.
struct SelectedCommandsBench {
  SelectedCallLog log;
  std::shared_ptr<UserDefaults> defaults = std::make_shared<MemoryUserDefaults>();
  TreeFixture fixture;
  FolderSystemItem* root = fixture.root("/scan");
  FolderSystemItem* a = fixture.folder(root, "a");
  FolderSystemItem* b = fixture.folder(root, "b");
  FileSystemItem* a1 = fixture.file(a, "1", 10);
  FileSystemItem* a2 = fixture.file(a, "2", 20);
  FileSystemItem* b3 = fixture.file(b, "3", 30);
  FileSystemItem* c = fixture.file(root, "c", 40);
  ListedItemsDouble list{log};
  std::shared_ptr<MainWindowDouble> window = std::make_shared<MainWindowDouble>(log);
  std::shared_ptr<OperationStateDouble> diagram = std::make_shared<OperationStateDouble>(log);
  ScriptedAlerts alerts{log};
  // What the folder panel answers, in turn; none once they run out.
  std::vector<std::optional<QByteArray>> panelAnswers;
  std::vector<std::pair<QString, QString>> panelRequests;
  std::vector<QByteArray> panelStarts;
  std::vector<std::shared_ptr<HeldPerformerDouble>> performers;
  std::vector<std::shared_ptr<ReviewSheetDouble>> sheets;
  bool sheetHost = true;
  RemoveAndReviewButton button;
  std::shared_ptr<SelectedCommands> commands;

  SelectedCommandsBench() {
    UserDefaults::setStandard(defaults);
    TreeFixture::finish(root);
    commands = SelectedCommands::create(list);
    commands->setHost(window);
    commands->setCurrentOperationListener(diagram);
    commands->setMainActionButton(&button);
    commands->setAlertRunner(alerts.runner());
    commands->setTrashFolder(QByteArray("/trash"));
    commands->setFolderPanel([this](const QString& message, const QString& confirm,
                                    const QByteArray& start) -> std::optional<QByteArray> {
      panelRequests.emplace_back(message, confirm);
      panelStarts.push_back(start);
      log.push_back("panel");
      if (panelAnswers.empty()) return std::nullopt;
      auto answer = panelAnswers.front();
      panelAnswers.erase(panelAnswers.begin());
      return answer;
    });
    OperationsManager::Services services;
    services.makePerformer = [this](CollectionAction, const QByteArray& destination) {
      log.push_back("perform to " + destination.toStdString());
      performers.push_back(std::make_shared<HeldPerformerDouble>(destination));
      return performers.back();
    };
    commands->setOperationServices(services);
    commands->setReviewSheetOpener([this](const std::shared_ptr<OperationsManager>& model,
                                          ActionTypeContextMenuController&,
                                          std::function<void()> onDismissed) -> std::shared_ptr<ReviewSheet> {
      log.push_back("open sheet " + std::to_string(static_cast<int>(model->action())));
      if (!sheetHost) return nullptr;
      sheets.push_back(std::make_shared<ReviewSheetDouble>(log, model, std::move(onDismissed)));
      return sheets.back();
    });
  }

  // Ends the last run: every item succeeds (or fails), and the model's
  // queued work runs.
  void finishRun(bool succeed = true) {
    performers.back()->finish(succeed);
    processEventsFor(20);
  }
  bool has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};
