#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

class OperationItem;
class OperationPerformerListener;

// Carries out one run of an action over its items, for one destination
// folder; progress and completion go to the listener.
class OperationPerformer {
 public:
  virtual ~OperationPerformer() = default;
  // Stores the listener and starts the run; returns at once.
  virtual void perform(std::vector<std::shared_ptr<OperationItem>> items,
                       std::shared_ptr<OperationPerformerListener> listener) = 0;
  virtual std::weak_ptr<OperationPerformerListener> listener() const = 0;
  virtual void setListener(std::weak_ptr<OperationPerformerListener> listener) = 0;
  virtual const QByteArray& destinationFolder() const = 0;
  // Quitting: the item in progress ends as it would, or, while a copy of it
  // is still being made, is taken back whole (a move across file systems is
  // never left half done); the items after it are left as they are, in
  // review, and the run completes without waiting for its timer.
  // A performer that cannot stop early simply runs on to its end.
  virtual void stopAfterCurrentItem() {}
};
