#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "QuickPerformerTimings.h"
#include "ScanTreeFixture.h"
#include "SelectedCommandsDoubles.h"
#include "SelectedCommandsTestBench.h"
#include "TempDir.h"
#include "appstyle/MainContentContainer.h"
#include "operations/FinderRemoverEnvironment.h"
#include "operations/OperationPerformerBuilder.h"
#include "runtime/MainThread.h"
#include "selected/OperationItemCellView.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveListPresenter.h"
#include "selected/RemoveListPresenterOpener.h"
#include "selected/RemoveListViewController.h"
#include "selected/SelectedCommands.h"
#include "settings/UserDefaults.h"
#include "tasks/BashTaskStartBehaviour.h"
#include "tasks/BashTasksManager.h"

// Sets an environment variable for as long as the object lives.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironmentVariable() {
    if (had_)
      qputenv(name_, saved_);
    else
      qunsetenv(name_);
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray saved_;
};

// The retry with administrator rights as a user who cancels the password:
// every root start reports that nothing ran, and no prompt ever shows.
class RefusedRootStart : public BashTaskStartBehaviour {
 public:
  void start(const BashTaskStartInvocation& invocation) override {
    ++starts;
    MainThread::dispatchAsync([handler = invocation.resultHandler, done = invocation.executionCompletion] {
      if (handler) handler(BashTaskExecutionResult(false, false, std::nullopt));
      if (done) done();
    });
  }
  std::atomic<int> starts = 0;
};

// Installs the refusing root start as the removers' environment, and puts
// the application's back when it goes.
struct RefusedRootRetry {
  std::shared_ptr<RefusedRootStart> start = std::make_shared<RefusedRootStart>();
  RefusedRootRetry() {
    FinderRemoverEnvironment environment;
    auto maker = [s = start]() -> std::shared_ptr<BashTaskStartBehaviour> { return s; };
    environment.tasksManager = BashTasksManager::create({maker, maker});
    environment.bringPasswordPromptForward = [] { return false; };
    environment.passwordPromptCheckInterval = std::chrono::milliseconds(1);
    FinderRemoverEnvironment::setStandard(std::move(environment));
  }
  ~RefusedRootRetry() { FinderRemoverEnvironment::setStandard({}); }
};

// What the sheet showed, one entry per change of its description or action
// button: it listens to the review list's view model in the sheet's place
// and passes every report on.
class SheetTrail : public OperationsListViewRepresentationListener {
 public:
  explicit SheetTrail(const std::shared_ptr<RemoveListViewController>& vc) : vc_(vc) {}
  void viewRepresentationDidChangeState() override {
    if (auto vc = vc_.lock()) {
      vc->viewRepresentationDidChangeState();
      note(*vc);
    }
  }
  void viewRepresentationDidChangeItems() override {
    if (auto vc = vc_.lock()) vc->viewRepresentationDidChangeItems();
  }
  std::vector<std::string> seen;

 private:
  void note(RemoveListViewController& vc) {
    const std::string shown =
        vc.topDescriptionField->stringValue().toStdString() + " | " + vc.removeButton->text().toStdString();
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  std::weak_ptr<RemoveListViewController> vc_;
};

// A real folder "tree" with the files a test names, scanned into memory and
// all in the Selected list; the list's commands with the real review sheet on
// a shown content container that slides at once, the real performers at a
// quick pace, and a private home Trash under a temporary XDG_DATA_HOME.
struct ReviewSheetOnDiskBench {
  SelectedCallLog log;
  TempDir dir;
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", QByteArray::fromStdString(dir.file("data"))};
  TreeFixture fixture;
  FolderSystemItem* root = nullptr;
  std::vector<FileSystemItem*> files;
  ListedItemsDouble list{log};
  std::shared_ptr<MainWindowDouble> window = std::make_shared<MainWindowDouble>(log);
  std::shared_ptr<OperationStateDouble> diagram = std::make_shared<OperationStateDouble>(log);
  ScriptedAlerts alerts{log};
  MainContentContainer container;
  std::shared_ptr<SelectedCommands> commands;
  std::weak_ptr<RemoveListPresenter> lastPresenter;
  std::shared_ptr<SheetTrail> trail;
  // What the folder panel answers; none when unset.
  std::optional<QByteArray> panelAnswer;
  int panelRequests = 0;
  // How many runs the model started.
  int runs = 0;

  explicit ReviewSheetOnDiskBench(const std::vector<std::string>& names, size_t size = 100) {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    RemoveListPresenterOpener::installListViewRepresentation();
    for (const std::string& name : names) dir.writeFile("tree/" + name, size);
    root = fixture.root(dir.file("tree").c_str());
    for (const std::string& name : names) {
      files.push_back(fixture.file(root, name, static_cast<int64_t>(size)));
      TreeFixture::recordScanned(files.back(), QByteArray::fromStdString(dir.file("tree/" + name)));
    }
    TreeFixture::finish(root);
    for (FileSystemItem* file : files) list.add({file});

    commands = SelectedCommands::create(list);
    commands->setHost(window);
    commands->setCurrentOperationListener(diagram);
    commands->setAlertRunner(alerts.runner());
    commands->setTrashFolder(QByteArray::fromStdString(dir.file("data/Trash")));
    commands->setFolderPanel([this](const QString&, const QString&, const QByteArray&) {
      ++panelRequests;
      return panelAnswer;
    });
    OperationsManager::Services services;
    services.makePerformer = [this, make = OperationPerformerBuilder::maker(quickTimings())](CollectionAction action,
                                                                                             const QByteArray& destination) {
      ++runs;
      return make(action, destination);
    };
    commands->setOperationServices(services);

    container.resize(900, 700);
    container.setSlideDuration(std::chrono::milliseconds(0));
    container.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&container));
    auto open = RemoveListPresenterOpener::opener(container, nullptr, commands);
    commands->setReviewSheetOpener([this, open](const std::shared_ptr<OperationsManager>& model,
                                                ActionTypeContextMenuController& menu, std::function<void()> done) {
      auto sheet = open(model, menu, std::move(done));
      const auto presenter = std::dynamic_pointer_cast<RemoveListPresenter>(sheet);
      lastPresenter = presenter;
      if (presenter) {
        trail = std::make_shared<SheetTrail>(presenter->vc());
        presenter->vc()->modelViewRepresentation()->setListener(trail);
      }
      return sheet;
    });
  }
  ~ReviewSheetOnDiskBench() { OperationsViewRepresentation::setFactory({}); }

  std::shared_ptr<RemoveListPresenter> presenter() const { return lastPresenter.lock(); }
  RemoveListViewController& vc() const { return *presenter()->vc(); }
  QAbstractItemModel& rows() const { return *vc().outlineView->model(); }
  std::string path(const std::string& relative) const { return dir.file(relative); }

  // Opens the review of the list's items: Review & Remove for a removal,
  // picking the action in the list's menu for the others.
  bool openSheet(CollectionAction action = CollectionAction::remove) {
    if (action == CollectionAction::remove) {
      commands->onMainActionButtonPressed();
    } else {
      commands->actionTypeMenuController().setAction(action);
    }
    return processEventsUntil([&] { return presenter() && presenter()->isViewInHierarchy(); });
  }
  // Presses the sheet's action button and waits for the run's final update
  // (the destination arrives with it).
  bool runAndWait() {
    vc().removeButton->click();
    return processEventsUntil(
        [&] {
          const auto& model = vc().modelViewRepresentation();
          return model->state().isCompleted() && model->destinationFolder().has_value();
        },
        20000);
  }
  void clickInRows(const QPoint& at) { QTest::mouseClick(vc().outlineView->viewport(), Qt::LeftButton, {}, at); }
  QRect rowRect(const QModelIndex& index) const { return vc().outlineView->visualRect(index); }
};
