/*
 * Measures a volume's purgeable bytes on a serial queue and keeps the latest answer. The stored
 * value is touched only from that queue, so it needs no lock.
 */
#include "scan/PurgeableSpaceGetOperation.h"

#include "mounts/PurgeableSpaceProvider.h"

PurgeableSpaceGetOperation::PurgeableSpaceGetOperation(QByteArray volumePath,
                                                       std::shared_ptr<PurgeableSpaceProvider> provider)
    : volumePath_(std::move(volumePath)), provider_(provider ? std::move(provider) : PurgeableSpaceProvider::shared()) {}

void PurgeableSpaceGetOperation::performWithCompletion(std::function<void(uint64_t)> completion) {
  queue_.async([this, completion = std::move(completion)] {
    const uint64_t bytes = provider_->purgeableBytes(volumePath_.toStdString());
    purgeableSpace_ = bytes;
    if (completion) completion(bytes);
  });
}

uint64_t PurgeableSpaceGetOperation::purgeableSpaceValue() {
  uint64_t value = 0;
  // Queued behind earlier measurements; called from a completion, it would wait for itself.
  queue_.sync([&] { value = purgeableSpace_.value_or(0); });
  return value;
}
