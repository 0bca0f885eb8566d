#include "selected/OperationsListViewRepresentation.h"

#include "operations/OperationItem.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "selected/OperationsGroup.h"
#include "selected/RemoveListViewControllerLocalizable.h"

#include <algorithm>
#include <utility>

namespace {

// The titles of the sections of what was not done and of what was done, in
// the words of the action that ran.
std::pair<QString, QString> sectionTitlesFor(CollectionAction action) {
  using Texts = RemoveListViewControllerLocalizable;
  switch (action) {
    case CollectionAction::move:
      return {Texts::notMovedItemsSectionTitle(), Texts::movedItemsSectionTitle()};
    case CollectionAction::copy:
      return {Texts::notCopiedItemsSectionTitle(), Texts::copiedItemsSectionTitle()};
    case CollectionAction::remove:
      break;
  }
  return {Texts::notRemovedItemsSectionTitle(), Texts::removedItemsSectionTitle()};
}

}  // namespace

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

// An item done whose handover root may still finish runs again whether it
// is ticked or not: it left the Selected list once done.
bool OperationsListViewRepresentation::hasItemsToRun() const {
  return std::any_of(privateItems_.begin(), privateItems_.end(), [](const auto& item) {
    return item->handOverLeft() || (!item->state().isSuccess() && item->isSelected());
  });
}

void OperationsListViewRepresentation::rebuildDisplayItems() {
  displayItems_.clear();
  Items succeeded;
  Items notSucceeded;
  // A success with a warning counts as a success; an item that was no longer
  // at its place, or is still waiting for review, was not done.
  for (const auto& item : privateItems_) {
    const OperationResult result = item->state();
    (result.isSuccess() && !result.isAlreadyGone() ? succeeded : notSucceeded).push_back(item);
  }
  if (!succeeded.empty() && !notSucceeded.empty()) {
    auto [notDoneTitle, doneTitle] = sectionTitlesFor(action_);
    displayItems_.push_back(
        Row{nullptr, std::make_shared<OperationsGroup>(std::move(notDoneTitle), std::move(notSucceeded))});
    displayItems_.push_back(
        Row{nullptr, std::make_shared<OperationsGroup>(std::move(doneTitle), std::move(succeeded))});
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
