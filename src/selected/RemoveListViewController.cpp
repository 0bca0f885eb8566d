#include "selected/RemoveListViewController.h"

#include "foundation/SimpleObservableBoolean.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveAnimationContainer.h"
#include "selected/RemoveListViewControllerDelegate.h"

RemoveListViewController::RemoveListViewController()
    : modelViewRepresentation_(std::make_shared<OperationsListViewRepresentation>(OperationsViewRepresentation::Items{})),
      isProcessing_(std::make_shared<SimpleObservableBoolean>(false)) {}

RemoveListViewController::~RemoveListViewController() = default;

QWidget* RemoveListViewController::view() {
  if (!view_) {
    view_ = new QWidget;
    viewDidLoad();
  }
  return view_;
}

void RemoveListViewController::viewDidLoad() { setUpOutline(); }

void RemoveListViewController::setModelViewRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation) {
  modelViewRepresentation_ = std::move(representation);
  if (modelViewRepresentation_) modelViewRepresentation_->setListener(weak_from_this());
  updateFromModel();
  reloadOutline();
}

void RemoveListViewController::setActionTypeMenuController(std::shared_ptr<ActionTypeContextMenuController> controller) {
  actionTypeMenuController_ = std::move(controller);
}

void RemoveListViewController::setRemoveActionEnable(bool enable) {
  isRemoveActionEnable_ = enable;
  render();
}

void RemoveListViewController::updateFromModel() {
  if (modelViewRepresentation_) state_ = modelViewRepresentation_->state();
  render();
}

void RemoveListViewController::render() {}

void RemoveListViewController::playResultAnimation(int64_t freedSize, int64_t successCount, CollectionAction action) {
  (void)freedSize;
  (void)successCount;
  (void)action;
}

QString RemoveListViewController::topDescriptionText(const OperationsManagerState& state, CollectionAction action) {
  (void)state;
  (void)action;
  return {};
}

QString RemoveListViewController::removeButtonTitle(const OperationsManagerState& state, CollectionAction action) {
  (void)state;
  (void)action;
  return {};
}

QString RemoveListViewController::resultCountText(int64_t count, CollectionAction action) {
  (void)count;
  (void)action;
  return {};
}

QString RemoveListViewController::resultSizeText(int64_t bytes) {
  (void)bytes;
  return {};
}

void RemoveListViewController::viewRepresentationDidChangeState() { updateFromModel(); }

void RemoveListViewController::viewRepresentationDidChangeItems() { reloadOutline(); }

void RemoveListViewController::onOptionsButtonPressed() {}

void RemoveListViewController::onRemoveButtonPressed() {
  if (auto target = delegate()) target->removeListViewControllerDidPressRemove(*this);
}

void RemoveListViewController::onCloseButtonPressed() {
  if (auto target = delegate()) target->removeListViewControllerDidPressClose(*this);
}

void RemoveListViewController::onShowInFinderPressed() { revealDestination(); }
