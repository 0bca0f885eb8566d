#pragma once

#include "operations/OperationsViewRepresentation.h"

// A view model that only keeps what it is given and tells its listener, for
// runs whose review list is not built (no sheet owner installed one).
class OperationsViewRepresentationStandIn : public OperationsViewRepresentation {
 public:
  explicit OperationsViewRepresentationStandIn(Items items) : items_(std::move(items)) {}

  std::shared_ptr<OperationsListViewRepresentationListener> listener() const override { return listener_.lock(); }
  void setListener(std::weak_ptr<OperationsListViewRepresentationListener> listener) {
    listener_ = std::move(listener);
  }
  const OperationsManagerState& state() const { return state_; }
  void setState(const OperationsManagerState& state) override;
  CollectionAction action() const { return action_; }
  void setAction(CollectionAction action) override;
  const Items& items() const { return items_; }
  const std::optional<QByteArray>& destinationFolder() const { return destinationFolder_; }
  void update(const OperationsManagerState& state, const Items& items,
              const std::optional<QByteArray>& destinationFolder) override;

 private:
  void tellStateChanged() const;

  std::weak_ptr<OperationsListViewRepresentationListener> listener_;
  OperationsManagerState state_;
  CollectionAction action_ = CollectionAction::remove;
  Items items_;
  std::optional<QByteArray> destinationFolder_;
};
