#pragma once

#include <QString>
#include <functional>

// Asked when the hosted script handler cannot be installed because its
// folder is not writable: it may let the user grant access, then answers
// true to try again or false to give the run up.
class AppleScriptsManager2Delegate {
 public:
  virtual ~AppleScriptsManager2Delegate() = default;
  virtual void appleScriptsManagerNeedAccessToScriptsFolderWithFolder(const QString& folder,
                                                                      std::function<void(bool)> continueHandler) = 0;
};
