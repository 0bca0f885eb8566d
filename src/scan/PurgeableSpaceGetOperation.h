#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/SerialWorkQueue.h"

class PurgeableSpaceProvider;

// One measurement of the purgeable space of one volume, run on a serial
// queue of its own so that it never blocks the caller; a read waits for the
// measurements started before it.
class PurgeableSpaceGetOperation {
 public:
  explicit PurgeableSpaceGetOperation(QByteArray volumePath,
                                      std::shared_ptr<PurgeableSpaceProvider> provider = nullptr);

  // Starts a measurement; `completion` runs on the operation's queue and
  // must not read purgeableSpaceValue().
  void performWithCompletion(std::function<void(uint64_t)> completion = nullptr);
  // The last measured value, 0 while none was measured.
  uint64_t purgeableSpaceValue();
  const QByteArray& url() const { return volumePath_; }

 private:
  QByteArray volumePath_;
  std::shared_ptr<PurgeableSpaceProvider> provider_;
  std::optional<uint64_t> purgeableSpace_;
  SerialWorkQueue queue_{"com.zelvane.get.pergeable.space"};
};
