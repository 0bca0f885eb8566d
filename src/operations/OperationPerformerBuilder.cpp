/*
 * Picks the performer class for a collection action and creates it with a destination folder and
 * timings. maker() fixes the timings beforehand and returns a callable that needs only the action
 * and the folder.
 */
#include "operations/OperationPerformerBuilder.h"

#include "operations/CopyPerformer.h"
#include "operations/MovePerformer.h"
#include "operations/RemovePerformer.h"

std::shared_ptr<OperationPerformer> OperationPerformerBuilder::makePerformer(CollectionAction action,
                                                                             const QByteArray& destinationFolder,
                                                                             const PerformerTimings& timings) {
  switch (action) {
    case CollectionAction::move:
      return MovePerformer::create(destinationFolder, timings);
    case CollectionAction::copy:
      return CopyPerformer::create(destinationFolder, timings);
    // Leaves the switch so that remove shares the return below with unexpected values.
    case CollectionAction::remove:
      break;
  }
  // Stored values outside the three actions are read as remove upstream.
  return RemovePerformer::create(destinationFolder, timings);
}

OperationPerformerBuilder::Maker OperationPerformerBuilder::maker(PerformerTimings timings) {
  // The timings are captured by value, so the callable can outlive this call.
  return [timings = std::move(timings)](CollectionAction action, const QByteArray& destinationFolder) {
    return makePerformer(action, destinationFolder, timings);
  };
}
