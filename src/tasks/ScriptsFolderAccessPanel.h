#pragma once

#include <QString>
#include <functional>

// The open panel through which the user grants access to a folder (the
// Application Scripts folder): it starts in the folder, chooses folders
// only, and answers once with its response, 1 when the user pressed the
// grant button, else 0. The folders chosen are not used.
class ScriptsFolderAccessPanel {
 public:
  using Response = std::function<void(int response)>;

  virtual ~ScriptsFolderAccessPanel() = default;
  // Called on the main thread; shows the panel as a sheet on the window the
  // panel was made for and returns at once.
  virtual void beginSheet(const QString& folder, const QString& message, const QString& prompt,
                          Response completion) = 0;
};
