#include "selected/OperationsListViewRepresentation.h"

#include "operations/OperationItem.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "selected/OperationsGroup.h"
#include "selected/RemoveListViewControllerLocalizable.h"

#include <algorithm>

OperationsListViewRepresentation::OperationsListViewRepresentation(const Items& items) : privateItems_(items) {
  rebuildDisplayItems();
}

void OperationsListViewRepresentation::setState(const OperationsManagerState& state) {
  state_ = state;
  if (auto listener = listener_.lock()) listener->viewRepresentationDidChangeState();
}

void OperationsListViewRepresentation::setAction(CollectionAction action) {
  action_ = action;
  if (auto listener = listener_.lock()) listener->viewRepresentationDidChangeState();
}

void OperationsListViewRepresentation::update(const OperationsManagerState& state, const Items& items,
                                              const std::optional<QByteArray>& destinationFolder) {
  privateItems_ = items;
  destinationFolder_ = destinationFolder;
  setState(state);
  rebuildDisplayItems();
}

bool OperationsListViewRepresentation::hasItemsToRun() const {
  return std::any_of(privateItems_.begin(), privateItems_.end(),
                     [](const auto& item) { return !item->state().isSuccess() && item->isSelected(); });
}

void OperationsListViewRepresentation::rebuildDisplayItems() {
  displayItems_.clear();
  Items succeeded;
  Items notSucceeded;
  // A success with a warning counts as a success; an item still waiting for
  // review counts as not done.
  for (const auto& item : privateItems_) (item->state().isSuccess() ? succeeded : notSucceeded).push_back(item);
  if (!succeeded.empty() && !notSucceeded.empty()) {
    displayItems_.push_back(Row{nullptr, std::make_shared<OperationsGroup>(
                                             RemoveListViewControllerLocalizable::notRemovedItemsSectionTitle(),
                                             std::move(notSucceeded))});
    displayItems_.push_back(Row{nullptr, std::make_shared<OperationsGroup>(
                                             RemoveListViewControllerLocalizable::removedItemsSectionTitle(),
                                             std::move(succeeded))});
  } else {
    const Items& rows = succeeded.empty() ? notSucceeded : succeeded;
    displayItems_.reserve(rows.size());
    for (const auto& item : rows) displayItems_.push_back(Row{item, nullptr});
  }
  if (auto listener = listener_.lock()) listener->viewRepresentationDidChangeItems();
}

int OperationsListViewRepresentation::numberOfChildren(const Row* row) const {
  if (row && row->isGroup()) return static_cast<int>(row->group->items().size());
  if (row && row->item) return 0;
  return static_cast<int>(displayItems_.size());
}

OperationsListViewRepresentation::Row OperationsListViewRepresentation::child(int index, const Row* row) const {
  if (row && row->isGroup()) return Row{row->group->items().at(static_cast<size_t>(index)), nullptr};
  return displayItems_.at(static_cast<size_t>(index));
}
