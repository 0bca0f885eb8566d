#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "operations/CollectionAction.h"
#include "operations/PerformerTimings.h"

class OperationPerformer;

// Chooses the performer of an action: the Trash for remove, a folder for
// move and copy.
class OperationPerformerBuilder {
 public:
  // What the operations model calls to make its performer; tests hand in
  // their own.
  using Maker = std::function<std::shared_ptr<OperationPerformer>(CollectionAction action,
                                                                  const QByteArray& destinationFolder)>;

  static std::shared_ptr<OperationPerformer> makePerformer(CollectionAction action, const QByteArray& destinationFolder,
                                                           const PerformerTimings& timings = {});
  // makePerformer with the given pace of progress.
  static Maker maker(PerformerTimings timings = {});
};
