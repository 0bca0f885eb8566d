/*
 * Keeps one manager for the process in a static slot. shared() creates an X11CompositingManager
 * when the slot is empty, so setting null makes the next call create a fresh one.
 */
#include "uikit/CompositingManager.h"

#include "uikit/X11CompositingManager.h"

namespace {

std::shared_ptr<CompositingManager>& sharedSlot() {
  static std::shared_ptr<CompositingManager> manager;
  return manager;
}

}  // namespace

std::shared_ptr<CompositingManager> CompositingManager::shared() {
  std::shared_ptr<CompositingManager>& slot = sharedSlot();
  if (!slot) slot = std::make_shared<X11CompositingManager>();
  return slot;
}

void CompositingManager::setShared(std::shared_ptr<CompositingManager> manager) {
  sharedSlot() = std::move(manager);
}
