#pragma once

#include <memory>

#include "appstyle/PresentableAsSheetController.h"
#include "selected/RemoveListViewControllerDelegate.h"
#include "selected/ReviewSheet.h"

class ActionTypeContextMenuController;
class OperationsManager;
class RemoveListPresenterDelegate;
class RemoveListViewController;
class SelectionInfoState;
class ZVSelectionInfoPresenterImpl;

// The review sheet as the rest of the application sees it: owns the sheet's
// view controller, its count-and-size footer and the run's operations model;
// turns the sheet's buttons into calls on the model and on the main window's
// content container, which shows it as an in-window sheet. Main thread.
class RemoveListPresenter : public ReviewSheet,
                            public PresentableAsSheetController,
                            public RemoveListViewControllerDelegate,
                            public std::enable_shared_from_this<RemoveListPresenter> {
 public:
  // Call init() right after making it (it hands out weak references).
  RemoveListPresenter(std::shared_ptr<OperationsManager> model,
                      std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController,
                      std::shared_ptr<SelectionInfoState> selectionInfo);
  ~RemoveListPresenter() override;
  void init();

  void setDelegate(std::weak_ptr<RemoveListPresenterDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<RemoveListViewController>& vc() const { return vc_; }
  const std::shared_ptr<OperationsManager>& model() const { return model_; }

  QWidget* view() override;
  void close();

  // ReviewSheet.
  bool isViewInHierarchy() const override;
  void changeActionTypeTo(CollectionAction action) override;
  void startOperation() override;
  void dismiss() override { close(); }
  bool canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) override;
  void performMainMenuAction(MainMenuAction action) override;

  // RemoveListViewControllerDelegate.
  void removeListViewControllerDidPressClose(RemoveListViewController& controller) override;
  void removeListViewControllerDidPressRemove(RemoveListViewController& controller) override;
  void removeListViewControllerDidComplete(RemoveListViewController& controller, int64_t freedSize,
                                           bool animated) override;
  void removeListViewControllerWantsQuickLookFor(RemoveListViewController& controller,
                                                 const QByteArray& path) override;

 private:
  std::shared_ptr<ZVSelectionInfoPresenterImpl> selectionInfoPresenter_;
  std::weak_ptr<RemoveListPresenterDelegate> delegate_;
  std::shared_ptr<RemoveListViewController> vc_;
  std::shared_ptr<OperationsManager> model_;
  std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController_;
  std::shared_ptr<SelectionInfoState> selectionInfo_;
};
