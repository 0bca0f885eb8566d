#include "selected/OperationsListViewRepresentation.h"

#include "operations/OperationsListViewRepresentationListener.h"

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

void OperationsListViewRepresentation::rebuildDisplayItems() {
  displayItems_.clear();
  for (const auto& item : privateItems_) displayItems_.push_back(Row{item, nullptr});
  if (auto listener = listener_.lock()) listener->viewRepresentationDidChangeItems();
}

int OperationsListViewRepresentation::numberOfChildren(const Row* row) const {
  (void)row;
  return static_cast<int>(displayItems_.size());
}

OperationsListViewRepresentation::Row OperationsListViewRepresentation::child(int index, const Row* row) const {
  (void)row;
  return displayItems_.at(static_cast<size_t>(index));
}
