#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <memory>

#include "DeferredDeleteFlush.h"
#include "NetworkRefusalCheck.h"
#include "platform/UserDefaults.h"

TestEnvironment::TestEnvironment(int& argc, char** argv)
    : runtimeDir_(QDir::tempPath() + "/trevant-runtime-XXXXXX"), dataDir_(QDir::tempPath() + "/trevant-data-XXXXXX") {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // A private runtime folder, as a desktop session gives one.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir_.isValid()) {
    QFile::setPermissions(runtimeDir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit());
  }
  // The application's data folder (and so its Application Scripts folder)
  // is a throwaway one: no test writes into the real home, whatever the
  // environment names.
  if (dataDir_.isValid()) qputenv("XDG_DATA_HOME", QFile::encodeName(dataDir_.path()));
  ::testing::InitGoogleTest(&argc, argv);
}

int TestEnvironment::run() {
  // Tests never read or write the user's real settings file.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  if (unprivileged_.requested()) return unprivileged_.serve();
  // Nothing leaves the machine: only loopback hosts are reached.
  ::testing::UnitTest::GetInstance()->listeners().Append(new NetworkRefusalCheck);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeleteFlush);
  return RUN_ALL_TESTS();
}
