#include "operations/CopyPerformer.h"

std::shared_ptr<CopyPerformer> CopyPerformer::create(QByteArray destinationFolder, PerformerTimings timings) {
  return std::shared_ptr<CopyPerformer>(new CopyPerformer(std::move(destinationFolder), std::move(timings)));
}

CopyPerformer::CopyPerformer(QByteArray destinationFolder, PerformerTimings timings)
    : destinationFolder_(std::move(destinationFolder)), timings_(std::move(timings)) {}

void CopyPerformer::perform(std::vector<std::shared_ptr<OperationItem>>, std::shared_ptr<OperationPerformerListener> listener) {
  listener_ = listener;
}
