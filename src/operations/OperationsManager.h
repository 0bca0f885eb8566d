#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "operations/ActionTypeMenuListener.h"
#include "operations/CollectionAccessProtocol.h"
#include "operations/CollectionAction.h"
#include "operations/OperationPerformerBuilder.h"
#include "operations/OperationPerformerListener.h"
#include "operations/OperationsManagerState.h"
#include "operations/OperationsViewRepresentation.h"
#include "scan/ItemRef.h"

class FreedBytes;
class OperationItem;
class OperationPerformer;

// The model of one remove, move or copy run over the Selected list's items,
// with or without the review sheet: it asks the Selected list for the
// destination, has a performer carry the run out, turns its reports into a
// state for the review sheet and hands the results back to the list.
//
// Everything but the performer's reports runs on the main thread; the
// reports hop there in the order they came.
class OperationsManager : public OperationPerformerListener,
                          public ActionTypeMenuListener,
                          public std::enable_shared_from_this<OperationsManager> {
 public:
  using Items = std::vector<std::shared_ptr<OperationItem>>;

  // What the model makes through others. Empty members take the
  // application's: the performer builder and the installed view model.
  struct Services {
    OperationPerformerBuilder::Maker makePerformer;
    OperationsViewRepresentation::Factory makeViewRepresentation;
  };

  // A model in review with one item per scanned item, in their order.
  static std::shared_ptr<OperationsManager> create(const std::vector<ItemRef>& items, CollectionAction action,
                                                   std::weak_ptr<CollectionAccessProtocol> collection,
                                                   Services services = {});

  const Items& items() const { return items_; }
  void setItems(Items items);
  const OperationsManagerState& state() const { return state_; }
  CollectionAction action() const { return action_; }
  // The action of the next run, for this model alone; the sheet shows it.
  void setAction(CollectionAction action);
  std::weak_ptr<CollectionAccessProtocol> collection() const { return collection_; }
  bool performingWithUI() const { return performingWithUI_; }
  const std::shared_ptr<OperationPerformer>& operationPerformer() const { return operationPerformer_; }

  // True exactly while a run goes on.
  bool isBusy() const { return state_.isInProgress(); }
  // With the sheet, asks the Selected list to show it and waits for start();
  // without, starts at once.
  void performOpeationsWithUI(bool withUI);
  void start();
  // Quitting: the performer ends the item in progress and leaves the rest
  // in review; `settled` runs on the main thread once the run's results
  // have been handed on, or at once when nothing runs.
  void finishCurrentItem(std::function<void()> settled);

  // From the performer's progress queue.
  void didUpdateProgress(OperationPerformer& performer, double progress) override;
  void didComplete(const Items& items, const QList<QByteArray>& removedPaths,
                   const QList<QByteArray>& processedPaths) override;

  // Hands the state to the view model on the main queue, behind what is
  // queued already.
  void publishState();
  // The review sheet's view model, made on first request.
  std::shared_ptr<OperationsViewRepresentation> viewRepresentation();
  void actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) override;
  // The Selected list lost items: the sheet reloads its outline.
  void onSelectionChanged();

 private:
  struct Key {};

 public:
  OperationsManager(Key, Items items, CollectionAction action, std::weak_ptr<CollectionAccessProtocol> collection,
                    Services services);

 private:
  void endWithoutDestination(const OperationsManagerState& before);
  Items chooseRunItems() const;
  // Whether the chosen items hold one the performer would act on.
  bool hasItemsToRun() const;
  void finishRun(const OperationsManagerState& state, const CreatedItemsMap& createdItems,
                 const QList<QByteArray>& removedPaths, const QList<QByteArray>& processedPaths, bool needsSheet);

  Items items_;
  OperationsManagerState state_;
  CollectionAction action_;
  std::weak_ptr<CollectionAccessProtocol> collection_;
  bool performingWithUI_ = false;
  std::shared_ptr<OperationPerformer> operationPerformer_;
  std::shared_ptr<OperationsViewRepresentation> viewRepresentation_;
  Services services_;
  // What removing the items frees, taken from their tree before any run
  // changed it.
  std::shared_ptr<const FreedBytes> freedBytes_;
  // Items that had succeeded before the current run began: the performers
  // skip them, and their copies are in the tree already.
  std::unordered_set<const OperationItem*> succeededBeforeRun_;
  // Who waits for the current run to be wound up.
  std::vector<std::function<void()>> whenSettled_;
  // The performer's latest progress, and whether the main thread has yet to
  // take it: reports that come faster than the window takes them (one per
  // item done) fold into one.
  std::atomic<double> reportedProgress_{0.0};
  std::atomic<bool> progressPending_{false};
};
