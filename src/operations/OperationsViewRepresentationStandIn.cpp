/*
 * Stores each value before telling the weakly held listener, and tells it even when nothing
 * changed.
 */
#include "operations/OperationsViewRepresentationStandIn.h"

#include "operations/OperationsListViewRepresentationListener.h"

void OperationsViewRepresentationStandIn::setState(const OperationsManagerState& state) {
  state_ = state;
  tellStateChanged();
}

void OperationsViewRepresentationStandIn::setAction(CollectionAction action) {
  action_ = action;
  tellStateChanged();
}

void OperationsViewRepresentationStandIn::update(const OperationsManagerState& state, const Items& items,
                                                 const std::optional<QByteArray>& destinationFolder) {
  // Stored ahead of setState, which already notifies: a listener reading back then finds the new
  // items and destination.
  items_ = items;
  destinationFolder_ = destinationFolder;
  setState(state);
  if (const auto listener = listener_.lock()) listener->viewRepresentationDidChangeItems();
}

// Without a living listener the values are just kept.
void OperationsViewRepresentationStandIn::tellStateChanged() const {
  if (const auto listener = listener_.lock()) listener->viewRepresentationDidChangeState();
}
