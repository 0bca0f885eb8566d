#pragma once

#include <QtGlobal>

#include "tasks/BashSudoLauncherPathSettings.h"
#include "tasks/RootLoopScript.h"

// The root shell loop: already root, it runs each wrapper that appears in
// the conversation folder, then removes it, and polls every 0.2 seconds. It
// ends when the application asks (the termination file), when the folder is
// gone or when the application's process is, and then removes itself and
// the folder, so a crashed application leaves no root loop behind.
class BashSudoLauncherDaemonScript : public RootLoopScript {
 public:
  BashSudoLauncherDaemonScript(const BashSudoLauncherPathSettings& pathSettings, qint64 applicationPid);

  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override { return bash_; }

 private:
  QByteArray bash_;
};
