#pragma once

#include <QString>
#include <functional>

#include "desktop/SystemSoundPlayer.h"

// Plays the freedesktop sound of each named sound's role through the
// desktop's event-sound tool, started detached so that the caller never
// waits. Without the tool, or for a name with no role, it is silent.
class FreedesktopSoundPlayer : public SystemSoundPlayer {
 public:
  // Starts `program` with `arguments` detached; answers whether it started.
  using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

  // Looks for the tool on the PATH once, and starts it with QProcess.
  FreedesktopSoundPlayer();
  // Uses the given tool path (empty: none) and launcher.
  FreedesktopSoundPlayer(QString toolPath, Launcher launcher);

  void playSystemSound(const QString& name) override;

  // The freedesktop sound name for one of our sound names; empty when the
  // name has no role.
  static QString eventIdFor(const QString& name);

 private:
  QString toolPath_;
  Launcher launcher_;
};
