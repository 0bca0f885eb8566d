#pragma once

#include "tasks/BashTaskStartBehaviour.h"

// The start of a kind the application cannot run yet: the task ends as not
// performed, without errors, as when the user does not let a script run.
class UnavailableBashTaskStart : public BashTaskStartBehaviour {
 public:
  void start(const BashTaskStartInvocation& invocation) override;
};
