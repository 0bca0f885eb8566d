#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Asks the user for the administrator password before a script runs as
// root. The password stays in the one byte buffer handed over: whoever ends
// its use overwrites it (UserScriptTask::wipe); it never goes into a
// QString kept anywhere, a log or a setting.
class AdminPasswordPrompt {
 public:
  // The password, or null when the user cancelled.
  using Answer = std::function<void(std::shared_ptr<std::vector<char>> password)>;

  virtual ~AdminPasswordPrompt() = default;
  // Called on the main thread with the reason to show; answers once, on the
  // main thread.
  virtual void requestAdminPassword(const QString& prompt, Answer answer) = 0;
  // Raises and activates the prompt's window when it is on screen, so that
  // other windows do not hide it; answers whether it did. Main thread.
  virtual bool bringForwardIfVisible() { return false; }
};
