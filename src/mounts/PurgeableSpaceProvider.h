#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Space a volume holds for data the system may drop when room is needed.
// Linux has no such store: the standard provider reports none.
class PurgeableSpaceProvider {
 public:
  // One answer of the system to a recovery request: a flag, a byte count and,
  // when the request failed, the error's description. A request may be
  // answered more than once.
  using RecoveryCompletion =
      std::function<void(bool flag, uint64_t bytes, const std::optional<std::string>& error)>;

  virtual ~PurgeableSpaceProvider() = default;
  // The purgeable bytes of the volume mounted at `volumePath`.
  virtual uint64_t purgeableBytes(const std::string& volumePath) = 0;
  // Asks the system to free space on that volume until `wantedFreeBytes` are
  // free; `completion` runs for every answer, on a thread of the provider.
  virtual void startRecovery(const std::string& volumePath, uint64_t wantedFreeBytes,
                             RecoveryCompletion completion) = 0;

  // The provider in use (the Linux one unless a test put another).
  static std::shared_ptr<PurgeableSpaceProvider> shared();
  static void setShared(std::shared_ptr<PurgeableSpaceProvider> provider);
};

// The Linux provider: no purgeable space, nothing to free.
class NoPurgeableSpaceProvider : public PurgeableSpaceProvider {
 public:
  uint64_t purgeableBytes(const std::string&) override { return 0; }
  void startRecovery(const std::string&, uint64_t, RecoveryCompletion completion) override {
    if (completion) completion(true, 0, std::nullopt);
  }
};
