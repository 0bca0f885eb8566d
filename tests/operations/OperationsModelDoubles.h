#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "operations/ActionTypeMenu.h"
#include "operations/ActionTypeMenuListener.h"
#include "operations/CollectionAccessProtocol.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformer.h"
#include "operations/OperationPerformerListener.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "operations/OperationsManager.h"
#include "operations/OperationsViewRepresentation.h"
#include "scan/FileSystemItem.h"

// The doubles that stand around an operations model in its tests. They all
// write to one log, so a test sees the order of every call the model makes.
using OperationsCallLog = std::vector<std::string>;

// The refusal a double writes into a failed item.
inline Error refusedOperationError() { return Error{"com.zelvane", 1, "Operation not permitted", {}}; }

inline std::string describeOperationsState(const OperationsManagerState& state) {
  if (const auto* progress = state.progress()) return "inProgress " + QByteArray::number(progress->fraction).toStdString();
  if (const auto* counts = state.counts()) {
    return "completed " + std::to_string(counts->successCount) + " " + std::to_string(counts->removedSize) + " " +
           std::to_string(counts->failedCount);
  }
  return "review";
}

// The Selected list: answers a fixed destination, keeps the collected flag
// of the items it is asked to (de)select, and records the model's messages.
class RecordingCollection : public CollectionAccessProtocol {
 public:
  explicit RecordingCollection(OperationsCallLog& log) : log_(log) {}

  std::optional<QByteArray> destination = QByteArray("/dest");
  // Runs while the destination is asked for, as the folder chooser's own
  // event loop runs what is queued meanwhile.
  std::function<void()> whileAsked;
  CreatedItemsMap createdItems;
  QList<QByteArray> removedPaths;
  QList<QByteArray> processedPaths;

  void operationModelShowUI(OperationsManager&) override { log_.push_back("showUI"); }
  void operationModelDidStartAction(CollectionAction action) override {
    log_.push_back("didStart " + std::to_string(static_cast<int>(action)));
  }
  std::optional<QByteArray> askDestinationFolderForAction(CollectionAction action) override {
    log_.push_back("askDestination " + std::to_string(static_cast<int>(action)));
    if (whileAsked) whileAsked();
    return destination;
  }
  void updateOnOperationComplete(const CreatedItemsMap& created, const QList<QByteArray>& removed,
                                 const QList<QByteArray>& processed) override {
    log_.push_back("updateOnComplete");
    createdItems = created;
    removedPaths = removed;
    processedPaths = processed;
  }
  void setSelected(bool selected, FileSystemItem& item) override {
    log_.push_back(std::string("setSelected ") + (selected ? "1 " : "0 ") + item.relativePath().toStdString());
    item.setCollected(selected);
  }
  void operationModelDidFinishWithUI(bool withUI) override {
    log_.push_back(std::string("finishWithUI ") + (withUI ? "1" : "0"));
  }

 private:
  OperationsCallLog& log_;
};

// A performer the test drives by hand: it keeps what it was given and
// reports only when told to.
class HandDrivenPerformer : public OperationPerformer {
 public:
  HandDrivenPerformer(CollectionAction action, QByteArray destination)
      : action(action), destination_(std::move(destination)) {}

  const CollectionAction action;
  std::vector<std::shared_ptr<OperationItem>> items;
  int performCount = 0;
  int stopRequests = 0;

  void perform(std::vector<std::shared_ptr<OperationItem>> runItems,
               std::shared_ptr<OperationPerformerListener> listener) override {
    ++performCount;
    items = std::move(runItems);
    listener_ = listener;
  }
  std::weak_ptr<OperationPerformerListener> listener() const override { return listener_; }
  void setListener(std::weak_ptr<OperationPerformerListener> listener) override { listener_ = std::move(listener); }
  const QByteArray& destinationFolder() const override { return destination_; }
  void stopAfterCurrentItem() override { ++stopRequests; }

  void reportProgress(double progress) { listener_.lock()->didUpdateProgress(*this, progress); }
  void reportCompletion(const QList<QByteArray>& removed = {}, const QList<QByteArray>& processed = {}) {
    listener_.lock()->didComplete(items, removed, processed);
  }

 private:
  QByteArray destination_;
  std::weak_ptr<OperationPerformerListener> listener_;
};

// The review sheet's view model, recording what the model tells it.
class RecordingViewRepresentation : public OperationsViewRepresentation {
 public:
  RecordingViewRepresentation(OperationsCallLog& log, Items runItems) : items(std::move(runItems)), log_(log) {}

  Items items;
  std::optional<QByteArray> destinationFolder;
  std::shared_ptr<OperationsListViewRepresentationListener> sheet;

  std::shared_ptr<OperationsListViewRepresentationListener> listener() const override { return sheet; }
  void setState(const OperationsManagerState& state) override {
    log_.push_back("view state " + describeOperationsState(state));
  }
  void setAction(CollectionAction action) override {
    log_.push_back("view action " + std::to_string(static_cast<int>(action)));
  }
  void update(const OperationsManagerState& state, const Items& runItems,
              const std::optional<QByteArray>& destination) override {
    log_.push_back("view update " + describeOperationsState(state));
    items = runItems;
    destinationFolder = destination;
  }

 private:
  OperationsCallLog& log_;
};

// The review sheet itself, as far as the view model calls it.
class RecordingSheet : public OperationsListViewRepresentationListener {
 public:
  explicit RecordingSheet(OperationsCallLog& log) : log_(log) {}
  void viewRepresentationDidChangeState() override { log_.push_back("sheet state"); }
  void viewRepresentationDidChangeItems() override { log_.push_back("sheet items"); }

 private:
  OperationsCallLog& log_;
};

// The action menu: an action in memory, told to its listeners on every set.
class InMemoryActionMenu : public ActionTypeMenu {
 public:
  CollectionAction action() const override { return action_; }
  void addWithListener(std::weak_ptr<ActionTypeMenuListener> listener) override {
    listeners_.push_back(std::move(listener));
  }
  void setAction(CollectionAction action) {
    action_ = action;
    for (const auto& weak : listeners_) {
      if (const auto listener = weak.lock()) listener->actionTypeMenuControllerDidChangeAction(*this);
    }
  }

 private:
  CollectionAction action_ = CollectionAction::remove;
  std::vector<std::weak_ptr<ActionTypeMenuListener>> listeners_;
};
