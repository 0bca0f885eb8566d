#pragma once

#include "tasks/MoveToTrashUsingFinderBashScript.h"

// The same script under the name its uninstaller knows.
class UninstallRindleScript : public MoveToTrashUsingFinderBashScript {
 public:
  using MoveToTrashUsingFinderBashScript::MoveToTrashUsingFinderBashScript;
};
