#include "selected/RemoveListPresenter.h"

#include <QWidget>

#include "operations/OperationsManager.h"
#include "selected/RemoveListPresenterDelegate.h"
#include "selected/RemoveListViewController.h"

RemoveListPresenter::RemoveListPresenter(std::shared_ptr<OperationsManager> model,
                                         std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController,
                                         std::shared_ptr<SelectionInfoState> selectionInfo)
    : vc_(std::make_shared<RemoveListViewController>()),
      model_(std::move(model)),
      actionTypeMenuController_(std::move(actionTypeMenuController)),
      selectionInfo_(std::move(selectionInfo)) {}

RemoveListPresenter::~RemoveListPresenter() = default;

void RemoveListPresenter::init() { vc_->setDelegate(weak_from_this()); }

QWidget* RemoveListPresenter::view() { return vc_->view(); }

void RemoveListPresenter::close() {
  if (auto* host = container()) host->dismiss();
}

bool RemoveListPresenter::isViewInHierarchy() const { return vc_->view()->parentWidget() != nullptr; }

void RemoveListPresenter::changeActionTypeTo(CollectionAction action) { (void)action; }

void RemoveListPresenter::startOperation() {}

bool RemoveListPresenter::canPerformMainMenuAction(MainMenuAction action, QAction* menuItem) {
  (void)action;
  (void)menuItem;
  return false;
}

void RemoveListPresenter::performMainMenuAction(MainMenuAction action) { (void)action; }

void RemoveListPresenter::removeListViewControllerDidPressClose(RemoveListViewController&) { close(); }

void RemoveListPresenter::removeListViewControllerDidPressRemove(RemoveListViewController&) { startOperation(); }

void RemoveListPresenter::removeListViewControllerDidComplete(RemoveListViewController&, int64_t, bool) {}

void RemoveListPresenter::removeListViewControllerWantsQuickLookFor(RemoveListViewController&,
                                                                    const QByteArray& path) {
  if (auto owner = delegate_.lock()) owner->removeListPresenterWantsShowQuickLookFor(path);
}
