#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "operations/CollectionAction.h"
#include "operations/OperationsManagerState.h"

class OperationItem;
class OperationsListViewRepresentationListener;

// The view model of the review sheet as the operations model feeds it: the
// run's state and action, and the items with their destination once the run
// is over. The review list builds its rows from it; the model calls it on the
// main thread only.
class OperationsViewRepresentation {
 public:
  using Items = std::vector<std::shared_ptr<OperationItem>>;
  using Factory = std::function<std::shared_ptr<OperationsViewRepresentation>(const Items& items)>;

  virtual ~OperationsViewRepresentation() = default;

  // The review sheet listening to it, if it is still there.
  virtual std::shared_ptr<OperationsListViewRepresentationListener> listener() const = 0;
  virtual void setState(const OperationsManagerState& state) = 0;
  virtual void setAction(CollectionAction action) = 0;
  // The finished run: its items, its destination (none without a performer)
  // and its completed state.
  virtual void update(const OperationsManagerState& state, const Items& items,
                      const std::optional<QByteArray>& destinationFolder) = 0;

  // The view model the review sheet's owner installed, or a plain stand-in
  // holding the values when none is installed.
  static std::shared_ptr<OperationsViewRepresentation> make(const Items& items);
  // Installs the maker of view models; an empty one brings back the stand-in.
  static void setFactory(Factory factory);
};
