#include "operations/RemovePerformer.h"

std::shared_ptr<RemovePerformer> RemovePerformer::create(QByteArray destinationFolder, PerformerTimings timings) {
  return std::shared_ptr<RemovePerformer>(new RemovePerformer(std::move(destinationFolder), std::move(timings)));
}

RemovePerformer::RemovePerformer(QByteArray destinationFolder, PerformerTimings timings)
    : destinationFolder_(std::move(destinationFolder)), timings_(std::move(timings)) {}

void RemovePerformer::perform(std::vector<std::shared_ptr<OperationItem>>, std::shared_ptr<OperationPerformerListener> listener) {
  listener_ = listener;
}
