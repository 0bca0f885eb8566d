#pragma once

#include "tasks/BashScript.h"

// The root shell loop's own script. It needs root, yet it always starts
// through the hosted handler, whose password prompt is the loop's one prompt:
// it cannot run in the loop it starts.
class RootLoopScript : public BashScript {
 public:
  bool requireAdminPrivileges() const override { return true; }
};
