/*
 * Keeps one sound player for the whole process behind a mutex; the first request builds the
 * freedesktop one unless another was put in before, and callers share its ownership.
 */
#include "desktop/SystemSoundPlayer.h"

#include <mutex>

#include "desktop/FreedesktopSoundPlayer.h"

namespace {

std::mutex& playerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<SystemSoundPlayer>& sharedPlayer() {
  static std::shared_ptr<SystemSoundPlayer> player;
  return player;
}

}  // namespace

std::shared_ptr<SystemSoundPlayer> SystemSoundPlayer::shared() {
  std::lock_guard lock(playerMutex());
  if (!sharedPlayer()) sharedPlayer() = std::make_shared<FreedesktopSoundPlayer>();
  return sharedPlayer();
}

// After a null player, the next shared() builds the desktop's player anew.
void SystemSoundPlayer::setShared(std::shared_ptr<SystemSoundPlayer> player) {
  std::lock_guard lock(playerMutex());
  sharedPlayer() = std::move(player);
}
