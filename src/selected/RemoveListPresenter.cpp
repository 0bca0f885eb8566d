/*
 * Assembles the review sheet and carries calls between its parts. The view controller reports
 * button presses here as delegate calls, which become a dismissal on the container or a start of
 * the operations model. Main menu commands go the other way, to the view controller, once their
 * codes are translated. init() has to run before the sheet is shown, since it connects the
 * delegate, the footer and the view model.
 */
#include "selected/RemoveListPresenter.h"

#include <QVBoxLayout>
#include <QWidget>

#include "operations/OperationsManager.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveListContextMenuType.h"
#include "selected/RemoveListPresenterDelegate.h"
#include "selected/RemoveListViewController.h"
#include "selected/SelectionInfoState.h"
#include "selected/ZVSelectionInfoPresenterImpl.h"
#include "selected/ZVSelectionInfoPresenterImplFactory.h"

// The view controller is made here without its widgets; the first view() call, in init(), builds
// them.
RemoveListPresenter::RemoveListPresenter(std::shared_ptr<OperationsManager> model,
                                         std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController,
                                         std::shared_ptr<SelectionInfoState> selectionInfo)
    : selectionInfoPresenter_(ZVSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter()),
      vc_(std::make_shared<RemoveListViewController>()),
      model_(std::move(model)),
      actionTypeMenuController_(std::move(actionTypeMenuController)),
      selectionInfo_(std::move(selectionInfo)) {}

RemoveListPresenter::~RemoveListPresenter() = default;

void RemoveListPresenter::init() {
  // The outlets exist once the view is loaded.
  QWidget* sheet = vc_->view();
  (void)sheet;
  // weak_from_this() gives an empty pointer until a shared_ptr owns the presenter, so this cannot
  // move into the constructor.
  vc_->setDelegate(weak_from_this());
  // Laid out in its container, so that the row is as high as the footer
  // with its note.
  auto* footerLayout = new QVBoxLayout(vc_->sizeContainerView);
  footerLayout->setContentsMargins(0, 0, 0, 0);
  footerLayout->addWidget(selectionInfoPresenter_->view());
  auto representation = std::dynamic_pointer_cast<OperationsListViewRepresentation>(model_->viewRepresentation());
  // The application installs the list's view model as the operations
  // model's factory; anything else cannot feed the sheet.
  Q_ASSERT_X(representation, "RemoveListPresenter", "the operations model's view model is not the review list's");
  // Renders at once from the model's current state. Where assertions are compiled out, a failed
  // cast leaves the controller with the empty view model from its constructor.
  if (representation) vc_->setModelViewRepresentation(std::move(representation));
  vc_->setActionTypeMenuController(actionTypeMenuController_);
  if (selectionInfo_) selectionInfoPresenter_->show(selectionInfo_);
}

QWidget* RemoveListPresenter::view() { return vc_->view(); }

void RemoveListPresenter::close() {
  if (auto* host = container()) host->dismiss();
}

// view() builds the widgets if there are none yet, so even this query can create them.
bool RemoveListPresenter::isViewInHierarchy() const { return vc_->view()->parentWidget() != nullptr; }

void RemoveListPresenter::changeActionTypeTo(CollectionAction action) {
  if (actionTypeMenuController_) actionTypeMenuController_->setAction(action);
}

void RemoveListPresenter::startOperation() { model_->start(); }

// The main menu acts on the outline's selected row, whatever its type.
bool RemoveListPresenter::canPerformMainMenuAction(MainMenuAction action, QAction*) {
  // A code outside 0 to 2 gives no type, so the action is refused before the controller is asked.
  const auto type = removeListContextMenuTypeFor(static_cast<unsigned>(action));
  return type && vc_->canPerformContextAction(*type);
}

void RemoveListPresenter::performMainMenuAction(MainMenuAction action) {
  if (const auto type = removeListContextMenuTypeFor(static_cast<unsigned>(action))) {
    vc_->performContextAction(*type, RemoveListOutlineViewSelectionType::selected);
  }
}

void RemoveListPresenter::removeListViewControllerDidPressClose(RemoveListViewController&) { close(); }

void RemoveListPresenter::removeListViewControllerDidPressRemove(RemoveListViewController&) { startOperation(); }

void RemoveListPresenter::removeListViewControllerDidComplete(RemoveListViewController&, int64_t, bool) {}

void RemoveListPresenter::removeListViewControllerWantsQuickLookFor(RemoveListViewController&,
                                                                    const QByteArray& path) {
  // The owner is held weakly: a request that arrives after it is gone is dropped.
  if (auto owner = delegate_.lock()) owner->removeListPresenterWantsShowQuickLookFor(path);
}
