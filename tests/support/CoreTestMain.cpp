#include <QCoreApplication>

#include "TestEnvironment.h"
#include "ThreadSanitizerVfork.h"

// Core test programs run inside a QCoreApplication, with queued calls to the
// main thread and timers as in the application but without a display: what
// they test must not need one.
int main(int argc, char** argv) {
  TestEnvironment environment(argc, argv);
  QCoreApplication app(argc, argv);
  return environment.run();
}
