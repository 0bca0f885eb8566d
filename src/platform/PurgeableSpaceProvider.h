#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Space a volume holds for data the system may drop when room is needed.
// Linux has no such store: the standard provider reports none.
class PurgeableSpaceProvider {
 public:
  // Called once a recovery ended: whether it ran, and the bytes it freed.
  using RecoveryCompletion = std::function<void(bool done, uint64_t freedBytes, const std::string& error)>;

  virtual ~PurgeableSpaceProvider() = default;
  // The purgeable bytes of the volume mounted at `volumePath`.
  virtual uint64_t purgeableBytes(const std::string& volumePath) = 0;
  // Starts freeing up to `wantedBytes` on that volume; `completion` runs on
  // a thread of the provider.
  virtual void startRecovery(const std::string& volumePath, uint64_t wantedBytes, RecoveryCompletion completion) = 0;

  // The provider in use (the Linux one unless a test put another).
  static std::shared_ptr<PurgeableSpaceProvider> shared();
  static void setShared(std::shared_ptr<PurgeableSpaceProvider> provider);
};

// The Linux provider: no purgeable space, nothing to free.
class NoPurgeableSpaceProvider : public PurgeableSpaceProvider {
 public:
  uint64_t purgeableBytes(const std::string&) override { return 0; }
  void startRecovery(const std::string&, uint64_t, RecoveryCompletion completion) override {
    if (completion) completion(true, 0, {});
  }
};
