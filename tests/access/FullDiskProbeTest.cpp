/*
 * Checks how full disk access is decided: by trying to list a probe folder, with the system
 * version able to settle the answer first. The probe path and the version are static settings of
 * the manager, so tests set them, ask, and rely on the fixture to restore them. Refusals are
 * tested as an unprivileged user, since root is not stopped by permission bits. The last tests
 * cover the answers for automation and settings panes, and the choice of home folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <sstream>

#include "TempDir.h"
#include "Unprivileged.h"
#include "access/SecurityAndPrivacyAccessManager.h"
#include "desktop/UserDatabase.h"
#include "files/FolderListing.h"
#include "foundation/MacOSVersion.h"

namespace {

using Manager = SecurityAndPrivacyAccessManager;

// Puts the probe folder and the system version back after each test.
class FullDiskProbe : public testing::Test {
 protected:
  // Both settings are static and would otherwise carry over into later tests in the same process.
  void TearDown() override {
    Manager::setFullDiskProbePath(QByteArrayLiteral("/root"));
    Manager::setSystemVersion(nullptr);
  }
};

QByteArray bytes(const std::string& path) { return QByteArray::fromStdString(path); }

}  // namespace

// Granted exactly when the probe folder lists at least one entry.
TEST_F(FullDiskProbe, GrantedWhenTheProbeFolderListsAnEntry) {
  // The body returns its findings as text, and the expectation outside compares that text with an
  // empty string, so a failure names the probe paths that went wrong.
  const std::string problems = runUnprivileged([] {
    TempDir dir;
    dir.makeDir("empty");
    // A hidden file is the sole entry here, so the case fails if the listing skips dot names.
    dir.writeFile("full/.hidden", 1);
    dir.writeFile("shut/entry", 1);
    // Mode 0 keeps even the owner from listing the folder, so its entry cannot be seen.
    chmod(dir.file("shut").c_str(), 0);
    const struct {
      std::string path;
      bool granted;
    } cases[] = {{dir.file("missing"), false}, {dir.file("empty"), false}, {dir.file("full"), true}, {dir.file("shut"), false}, {"/root", false}};
    std::ostringstream found;
    for (const auto& probe : cases) {
      Manager::setFullDiskProbePath(bytes(probe.path));
      if (Manager::isFullDiskAccessGranted() != probe.granted) found << probe.path << "; ";
      if (Manager::isPermissionGranted(SecuryAndPrivacyPermissionType::fullDisk) != probe.granted) {
        found << probe.path << " by type; ";
      }
    }
    return found.str();
  });
  EXPECT_EQ(problems, "");
}

// Root reads what its owner shuts away from others, /root among them.
TEST_F(FullDiskProbe, RootIsGranted) {
  // Giving the folder to another owner below needs root.
  if (getuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  dir.writeFile("private/entry", 1);
  // With mode 0700 and a foreign owner, the permission bits give root nothing; access comes from
  // root's privilege alone.
  chmod(dir.file("private").c_str(), 0700);
  ASSERT_EQ(chown(dir.file("private").c_str(), 65534, 65534), 0);
  Manager::setFullDiskProbePath(bytes(dir.file("private")));
  EXPECT_TRUE(Manager::isFullDiskAccessGranted());

  Manager::setFullDiskProbePath(QByteArrayLiteral("/root"));
  // An empty folder counts as not granted, so an empty /root would fail the check below although
  // root can read it.
  if (FolderListing::names("/root").empty()) GTEST_SKIP() << "/root is empty here";
  EXPECT_TRUE(Manager::isFullDiskAccessGranted());
}

// Before the permission existed the probe grants without looking; from its
// first version on it looks.
TEST_F(FullDiskProbe, OlderSystemsAreGrantedWithoutLooking) {
  // The probe folder does not exist, so looking would give false. A true answer for 10.13.6
  // therefore shows that the version alone decided, and false from 10.14 on shows that the folder
  // was tried.
  TempDir dir;
  Manager::setFullDiskProbePath(bytes(dir.file("missing")));
  const struct {
    const char* version;
    bool granted;
  } cases[] = {{"10.13.6", true}, {"10.14", false}, {"10.14.0", false}, {"13.4", false}};
  for (const auto& system : cases) {
    const MacOSVersion version(QString::fromLatin1(system.version));
    Manager::setSystemVersion(&version);
    EXPECT_EQ(Manager::isFullDiskAccessGranted(), system.granted) << system.version;
  }
  Manager::setSystemVersion(nullptr);
  EXPECT_FALSE(Manager::isFullDiskAccessGranted()) << "the running system answers as the newest";
}

// Automation counts as granted outright, and neither permission has a settings pane to open.
TEST_F(FullDiskProbe, AutomationAndPanesNeedNothingOnLinux) {
  EXPECT_TRUE(Manager::isAutomationGranted());
  EXPECT_TRUE(Manager::isPermissionGranted(SecuryAndPrivacyPermissionType::automation));
  EXPECT_FALSE(Manager::privacyPaneURL(SecuryAndPrivacyPermissionType::fullDisk));
  EXPECT_FALSE(Manager::privacyPaneURL(SecuryAndPrivacyPermissionType::automation));
}

// The user database's home, else the login name in the homes folder.
TEST_F(FullDiskProbe, HomeFolder) {
  // The third case holds a null string inside a filled optional; it falls back to /home/al just
  // like no record at all.
  const struct {
    std::optional<QString> recorded;
    const char* expected;
  } cases[] = {{QStringLiteral("/srv/al"), "/srv/al"}, {std::nullopt, "/home/al"}, {QString(), "/home/al"}};
  for (const auto& user : cases) {
    EXPECT_EQ(Manager::homeDirectoryPath(user.recorded, QStringLiteral("al")), QString::fromLatin1(user.expected));
  }
  // Without a recorded home for the account running the tests there is nothing to compare, and
  // this check is passed over.
  if (const std::optional<QString> recorded = UserDatabase::recordedHomeFolderPath()) {
    EXPECT_EQ(Manager::homeDirectoryPath(), *recorded);
  }
}
