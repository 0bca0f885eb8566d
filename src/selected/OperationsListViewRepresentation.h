#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "operations/OperationsManagerState.h"
#include "operations/OperationsViewRepresentation.h"

class OperationsGroup;

// The review list's view model: the run's items, state and action, the
// destination of a finished run, and the outline's top-level rows — the
// items themselves, or two sections when a finished run has both succeeded
// and not succeeded items. Tells one weakly held listener, the review sheet.
// Main thread only.
class OperationsListViewRepresentation : public OperationsViewRepresentation {
 public:
  // A row of the outline: an item or a section.
  struct Row {
    std::shared_ptr<OperationItem> item;
    std::shared_ptr<OperationsGroup> group;
    bool isGroup() const { return group != nullptr; }
  };

  explicit OperationsListViewRepresentation(const Items& items);

  std::shared_ptr<OperationsListViewRepresentationListener> listener() const override { return listener_.lock(); }
  void setListener(std::weak_ptr<OperationsListViewRepresentationListener> listener) {
    listener_ = std::move(listener);
  }
  const OperationsManagerState& state() const { return state_; }
  void setState(const OperationsManagerState& state) override;
  CollectionAction action() const { return action_; }
  void setAction(CollectionAction action) override;
  const std::vector<Row>& displayItems() const { return displayItems_; }
  // Whether the sheet's button would act on anything: an item not done yet
  // that is still ticked, or one done that root may still make the user's.
  bool hasItemsToRun() const;
  const std::optional<QByteArray>& destinationFolder() const { return destinationFolder_; }
  void setDestinationFolder(std::optional<QByteArray> folder) { destinationFolder_ = std::move(folder); }
  void update(const OperationsManagerState& state, const Items& items,
              const std::optional<QByteArray>& destinationFolder) override;

  void rebuildDisplayItems();
  // The outline's data source: no row (or an unknown one) means the top.
  int numberOfChildren(const Row* row) const;
  Row child(int index, const Row* row) const;

 private:
  std::weak_ptr<OperationsListViewRepresentationListener> listener_;
  OperationsManagerState state_;
  CollectionAction action_ = CollectionAction::remove;
  Items privateItems_;
  std::vector<Row> displayItems_;
  std::optional<QByteArray> destinationFolder_;
};
