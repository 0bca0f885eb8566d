#include <QApplication>

#include "TestEnvironment.h"
#include "ThreadSanitizerVfork.h"

// GUI test programs run inside a QApplication so that widgets, fonts and
// painting behave as in the application.
int main(int argc, char** argv) {
  TestEnvironment environment(argc, argv);
  QApplication app(argc, argv);
  return environment.run();
}
