#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/UserDefaults.h"

// Every test program runs inside a QApplication so that queued calls to the
// main thread, timers and widgets behave as in the application.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // A private runtime folder, as a desktop session gives one.
  QTemporaryDir runtimeDir(QDir::tempPath() + "/trevant-runtime-XXXXXX");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
    QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Tests never read or write the user's real settings file.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  return RUN_ALL_TESTS();
}
