/*
 * Holds the process-wide provider behind a mutex, starting with the one that reports no purgeable
 * space.
 */
#include "mounts/PurgeableSpaceProvider.h"

#include <mutex>

namespace {

std::mutex& providerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<PurgeableSpaceProvider>& current() {
  static std::shared_ptr<PurgeableSpaceProvider> provider = std::make_shared<NoPurgeableSpaceProvider>();
  return provider;
}

}  // namespace

std::shared_ptr<PurgeableSpaceProvider> PurgeableSpaceProvider::shared() {
  // The copy handed out keeps its provider alive after setShared() puts another in place.
  std::lock_guard lock(providerMutex());
  return current();
}

void PurgeableSpaceProvider::setShared(std::shared_ptr<PurgeableSpaceProvider> provider) {
  std::lock_guard lock(providerMutex());
  // Null brings back the standard provider, so shared() never returns null.
  current() = provider ? std::move(provider) : std::make_shared<NoPurgeableSpaceProvider>();
}
