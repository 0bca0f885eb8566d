#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DeferredDeleteFlush.h"
#include "FolderRemovalParent.h"
#include "NetworkRefusalCheck.h"
#include "PrivateMountNamespace.h"
#include "ProgramSessionBus.h"
#include "TestRunId.h"
#include "TestRunLeftovers.h"
#include "settings/UserDefaults.h"

namespace {

// A new private folder of the run in `base`, the temporary folder unless
// given; empty when none could be made.
std::string privateTemporaryFolder(const char* what, const std::string& base = QDir::tempPath().toStdString()) {
  std::string pattern = TestRunLeftovers::temporaryFolderPattern(base, what);
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace

TestEnvironment::TestEnvironment(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // A run in a mount namespace of its own holds none of the other runs'
  // mounts, from its start.
  if (PrivateMountNamespace::isThisProcessIn()) PrivateMountNamespace::leaveOtherRunsMounts();
  if (!unprivileged_.requested()) {
    // This process is the run, and what runs killed outright left goes
    // before anything of this one is made.
    TestRunId::nameThisProcessTheRun();
    TestRunLeftovers::removeGoneRuns(TestRunLeftovers::temporaryBases());
    std::vector<std::string> made;
    // A private runtime folder, as a desktop session gives one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      made.push_back(privateTemporaryFolder("runtime"));
      if (!made.back().empty()) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(made.back()));
    }
    // The application's data folder (and so its Application Scripts
    // folder) is a throwaway one: no test writes into the real home,
    // whatever the environment names.
    made.push_back(privateTemporaryFolder("data"));
    if (!made.back().empty()) qputenv("XDG_DATA_HOME", QByteArray::fromStdString(made.back()));
    // So is the configuration folder: what Qt keeps of its own (a file
    // dialog's history in QtProject.conf) never reaches the user's.
    made.push_back(privateTemporaryFolder("config"));
    if (!made.back().empty()) qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(made.back()));
    // In /tmp, whatever the temporary folder is: the bus's socket path must
    // fit a socket address, which a long $TMPDIR would overrun.
    made.push_back(privateTemporaryFolder("bus", "/tmp"));
    const std::string busFolder = made.back();
    FolderRemovalParent::removeAtTheEnd(std::move(made));
    ProgramSessionBus::start(busFolder);
  }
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
