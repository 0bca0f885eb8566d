/*
 * Supplies the function that puts up a review sheet for an operations model. Each call makes a new
 * presenter, initialises it, gives it its delegate and hands it to the container.
 * installListViewRepresentation() has to take effect before a model's view model is made, because
 * the presenter's init() expects the review list's kind.
 */
#include "selected/RemoveListPresenterOpener.h"

#include <QPointer>

#include "appstyle/MainContentContainer.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveListPresenter.h"
#include "selected/SelectionInfoState.h"

ReviewSheetOpener RemoveListPresenterOpener::opener(MainContentContainer& container, SelectionInfoSource selectionInfo,
                                                    std::weak_ptr<RemoveListPresenterDelegate> delegate) {
  // The returned function may be kept longer than the container; QPointer turns null when the
  // container is deleted, which the call checks first.
  QPointer<MainContentContainer> host = &container;
  return [host, selectionInfo = std::move(selectionInfo), delegate = std::move(delegate)](
             const std::shared_ptr<OperationsManager>& model, ActionTypeContextMenuController& actionMenu,
             std::function<void()> onDismissed) -> std::shared_ptr<ReviewSheet> {
    if (!host) return nullptr;
    // Not owned: the Selected list keeps its action menu longer than any
    // sheet it opens.
    std::shared_ptr<ActionTypeContextMenuController> menu(&actionMenu, [](ActionTypeContextMenuController*) {});
    auto presenter = std::make_shared<RemoveListPresenter>(model, std::move(menu),
                                                           selectionInfo ? selectionInfo() : nullptr);
    presenter->init();
    presenter->setDelegate(delegate);
    host->presentAsSheet(presenter, std::move(onDismissed));
    return presenter;
  };
}

void RemoveListPresenterOpener::installListViewRepresentation() {
  OperationsViewRepresentation::setFactory([](const OperationsViewRepresentation::Items& items) {
    return std::make_shared<OperationsListViewRepresentation>(items);
  });
}
