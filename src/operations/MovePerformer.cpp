#include "operations/MovePerformer.h"

std::shared_ptr<MovePerformer> MovePerformer::create(QByteArray destinationFolder, PerformerTimings timings) {
  return std::shared_ptr<MovePerformer>(new MovePerformer(std::move(destinationFolder), std::move(timings)));
}

MovePerformer::MovePerformer(QByteArray destinationFolder, PerformerTimings timings)
    : destinationFolder_(std::move(destinationFolder)), timings_(std::move(timings)) {}

void MovePerformer::perform(std::vector<std::shared_ptr<OperationItem>>, std::shared_ptr<OperationPerformerListener> listener) {
  listener_ = listener;
}
