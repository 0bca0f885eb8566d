#pragma once

#include <QString>
#include <memory>

// Plays the short named sounds of the desktop ("Pop", "Tink") without ever
// waiting for them. Where the desktop offers no sound, nothing is heard.
class SystemSoundPlayer {
 public:
  virtual ~SystemSoundPlayer() = default;
  // Starts the sound and returns at once.
  virtual void playSystemSound(const QString& name) = 0;

  // The player in use (the desktop's unless a test put another).
  static std::shared_ptr<SystemSoundPlayer> shared();
  static void setShared(std::shared_ptr<SystemSoundPlayer> player);
};
