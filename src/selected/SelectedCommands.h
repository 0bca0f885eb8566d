#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "appstyle/MainMenuDelegate.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "operations/ActionTypeMenuListener.h"
#include "operations/CollectionAccessProtocol.h"
#include "operations/OperationsManager.h"
#include "selected/RemoveListPresenterDelegate.h"
#include "selected/ReviewSheet.h"
#include "selected/SelectedAlertRunner.h"

class ActionTypeContextMenuController;
class CollectionOperationListener;
class FileSystemItem;
class QWidget;
class SelectedCommandsHost;
class SelectedListAccess;

// The Selected panel's button and the commands that turn the Selected list
// into a remove, move or copy run: it makes the operations model, answers
// its callbacks (the destination, the results, the review sheet), and tells
// the diagram which operation runs. The Selected list's controller holds
// one and forwards to it. Main thread only.
class SelectedCommands : public CollectionAccessProtocol,
                         public ActionTypeMenuListener,
                         public MainMenuDelegate,
                         public RemoveListPresenterDelegate,
                         public std::enable_shared_from_this<SelectedCommands> {
 public:
  // Asks for one folder with the message and the confirm button's title,
  // opening in the start folder; none when cancelled.
  using FolderPanel = std::function<std::optional<QByteArray>(const QString& message, const QString& confirmTitle,
                                                              const QByteArray& startFolder)>;

  // The menu commands validation knows.
  enum class MenuCommand {
    removeFiles,
    moveFiles,
    copyFiles,
    eraseCollection,
    other
  };

  // What the list sends the diagram while a run goes on (the states of
  // CollectionOperationListener).
  enum class OperationState : int {
    none = 0,
    moving = 1,
    removing = 2,
    copying = 3,
    freeingUp = 4
  };
  static OperationState operationStateFor(CollectionAction action);

  // Makes the action menu and listens to it. `list` outlives the commands.
  static std::shared_ptr<SelectedCommands> create(SelectedListAccess& list);
  ~SelectedCommands() override;

  // --- Neighbours and seams ---
  void setHost(std::weak_ptr<SelectedCommandsHost> host) { host_ = std::move(host); }
  void setCurrentOperationListener(std::weak_ptr<CollectionOperationListener> listener) {
    currentOperationListener_ = std::move(listener);
  }
  void setMainActionButton(RemoveAndReviewButton* button) { mainActionButton_ = button; }
  RemoveAndReviewButton* mainActionButton() const { return mainActionButton_; }
  void setChooseActionTypeButton(QAbstractButton* button) { chooseActionTypeBtn_ = button; }
  void setActionTypeBox(QWidget* box) { actionTypeBox_ = box; }
  // Without an opener there is no sheet host.
  void setReviewSheetOpener(ReviewSheetOpener opener) { reviewSheetOpener_ = std::move(opener); }
  void setFolderPanel(FolderPanel panel) { folderPanel_ = std::move(panel); }
  void setAlertRunner(SelectedAlertRunner runner) { alertRunner_ = std::move(runner); }
  // What each model is made with (the application's when empty).
  void setOperationServices(OperationsManager::Services services) { services_ = std::move(services); }
  // Where removed items go; the user's Trash unless set.
  void setTrashFolder(std::optional<QByteArray> folder) { trashFolder_ = std::move(folder); }

  ActionTypeContextMenuController& actionTypeMenuController() const { return *actionTypeMenuController_; }
  const std::shared_ptr<OperationsManager>& operationsManager() const { return operationsManager_; }
  const std::shared_ptr<ReviewSheet>& removeListPresenter() const { return removeListPresenter_; }

  // --- The panel ---
  // The main action button's title and enabling from the scan state.
  void updateState();
  // The action box stays hidden, whatever is asked.
  void updateActionTypeBoxHiddenStateTo(bool hidden);
  void onMainActionButtonPressed();

  // --- Commands ---
  // The main menu's commands on the whole list, with the review sheet.
  void doRemoveFiles();
  void doMoveFiles();
  void doCopyFiles();
  void appMenuExecuteOperationWith(const std::vector<FileSystemItem*>& items, CollectionAction action);
  // Runs on exactly these items at once, without the review sheet.
  void doDeleteItemsToTrash(const std::vector<FileSystemItem*>& items);
  void doMoveFilesFromArray(const std::vector<FileSystemItem*>& items);
  void doCopyFilesToFolderForItems(const std::vector<FileSystemItem*>& items);
  // Makes and starts the operations model unless one exists.
  void performAction(CollectionAction action, const std::vector<FileSystemItem*>& items, bool withUI);
  // A model exists and runs.
  bool isProcessingFiles() const;
  // Quitting: the run, if any, ends its item in progress and leaves the
  // others; `settled` runs once its results are in (at once without a run).
  void finishCurrentItem(std::function<void()> settled);
  bool validateMenuItem(MenuCommand command) const;
  void alertIsProcessing(CollectionAction action);
  static QString messageTextAlertIsProcessingOperationType(int action);
  // The folder panel until the user picks a folder that is neither listed,
  // nor an item of the run, nor inside one; none when cancelled.
  std::optional<QByteArray> askFolderToOperation(const QString& operation, const QString& title);
  bool isReviewWindowVisible() const;
  void removeListPresenterWantsShowQuickLookFor(const std::optional<QByteArray>& path);
  void removeListPresenterWantsShowQuickLookFor(const QByteArray& path) override {
    removeListPresenterWantsShowQuickLookFor(std::optional<QByteArray>(path));
  }

  // --- The operations model's callbacks ---
  void operationModelShowUI(OperationsManager& model) override;
  void operationModelDidStartAction(CollectionAction action) override;
  std::optional<QByteArray> askDestinationFolderForAction(CollectionAction action) override;
  void updateOnOperationComplete(const CreatedItemsMap& createdItems, const QList<QByteArray>& removedPaths,
                                 const QList<QByteArray>& processedPaths) override;
  void setSelected(bool selected, FileSystemItem& item) override;
  void operationModelDidFinishWithUI(bool withUI) override;
  void actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) override;

  // --- The file commands of the main menu, handed to the review sheet ---
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

 private:
  struct Key {};

 public:
  SelectedCommands(Key, SelectedListAccess& list);

 private:
  void runMenuCommand(CollectionAction action);
  void updateMainActionButtonWithTitle(const QString& title);
  void releaseModel();
  bool recordTrashRunFootprint(SelectedCommandsHost& host, const CreatedItemsMap& createdItems);
  void tellOperationState(OperationState state);
  // The listed item, or else the running operation's item, that is `path`
  // or holds it; none when nothing does.
  std::optional<QByteArray> itemHolding(const QByteArray& path) const;
  QByteArray folderPanelStart() const;
  SelectedAlertAnswer runAlert(const SelectedAlertRequest& request) const;

  SelectedListAccess& list_;
  std::unique_ptr<ActionTypeContextMenuController> actionTypeMenuController_;
  std::weak_ptr<SelectedCommandsHost> host_;
  std::weak_ptr<CollectionOperationListener> currentOperationListener_;
  QPointer<RemoveAndReviewButton> mainActionButton_;
  QPointer<QAbstractButton> chooseActionTypeBtn_;
  QPointer<QWidget> actionTypeBox_;
  ReviewSheetOpener reviewSheetOpener_;
  FolderPanel folderPanel_;
  SelectedAlertRunner alertRunner_;
  OperationsManager::Services services_;
  std::optional<QByteArray> trashFolder_;
  std::shared_ptr<OperationsManager> operationsManager_;
  std::shared_ptr<ReviewSheet> removeListPresenter_;
  // The action the model's current run started with.
  std::optional<CollectionAction> runAction_;
};
