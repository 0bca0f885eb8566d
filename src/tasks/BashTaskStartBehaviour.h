#pragma once

#include "tasks/BashTaskStartInvocation.h"

// How a task's script file is run. A behaviour reports the task's result
// through the invocation's resultHandler (the task passes on only the first)
// and calls its executionCompletion once the run is over. Both functions
// hold the task: a behaviour lets go of them when the run is over.
class BashTaskStartBehaviour {
 public:
  virtual ~BashTaskStartBehaviour() = default;
  virtual void start(const BashTaskStartInvocation& invocation) = 0;
};
