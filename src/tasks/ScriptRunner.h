#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Error.h"
#include "tasks/BashScript.h"

// Runs one script object as a task and reports its result once, on the main
// thread. The class operations of CustomBashScript run their scripts through
// the runner set there; the application sets one that hands the script to a
// task factory.
class ScriptRunner {
 public:
  struct Outcome {
    bool taskPerformed = false;
    bool timedOut = false;
    QList<Error> errors;
  };
  using Completion = std::function<void(const Outcome&)>;

  virtual ~ScriptRunner() = default;
  // `timeout` in seconds; none for no limit.
  virtual void run(std::shared_ptr<BashScript> script, std::optional<double> timeout, Completion completion) = 0;
};
