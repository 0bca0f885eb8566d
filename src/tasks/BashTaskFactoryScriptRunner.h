#pragma once

#include <memory>

#include "tasks/ScriptRunner.h"

class BashTasksManager;

// Runs scripts as tasks made by BashTaskFactory, with no delegate and not
// forced to the hosted handler.
class BashTaskFactoryScriptRunner : public ScriptRunner {
 public:
  // The application's manager when none is given.
  explicit BashTaskFactoryScriptRunner(std::shared_ptr<BashTasksManager> manager = nullptr)
      : manager_(std::move(manager)) {}

  void run(std::shared_ptr<BashScript> script, std::optional<double> timeout, Completion completion) override;

 private:
  std::shared_ptr<BashTasksManager> manager_;
};
