#pragma once

#include <memory>

#include "tasks/BashTaskStartBehaviour.h"

class BashSudoLauncher;

// Runs a task's script in the root shell loop of its manager.
class BashTaskSudoShellStart : public BashTaskStartBehaviour {
 public:
  explicit BashTaskSudoShellStart(std::weak_ptr<BashSudoLauncher> launcher) : launcher_(std::move(launcher)) {}
  void start(const BashTaskStartInvocation& invocation) override;

 private:
  std::weak_ptr<BashSudoLauncher> launcher_;
};
