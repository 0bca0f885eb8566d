#include "OtherDeviceDir.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchMount.h"
#include "TempDir.h"
#include "TestRunLeftovers.h"

namespace {

// The most the tmpfs may hold; it takes only what is written to it.
constexpr char kDriveSize[] = "1g";

}  // namespace

OtherDeviceDir::OtherDeviceDir() {
  if (makeOnOwnDrive()) return;
  std::string pattern = TestRunLeftovers::temporaryFolderPattern("/dev/shm", "test");
  if (mkdtemp(pattern.data())) path_ = pattern;
}

bool OtherDeviceDir::makeOnOwnDrive() {
  if (geteuid() != 0) return false;
  holder_ = std::make_unique<TempDir>();
  // Other users pass through to the drive, as to /dev/shm.
  chmod(holder_->path().c_str(), 0711);
  drive_ = std::make_unique<ScratchMount>(holder_->path(), kDriveSize);
  std::string pattern = drive_->path() + "/folder-XXXXXX";
  if (drive_->mounted() && chmod(drive_->path().c_str(), 01777) == 0 && mkdtemp(pattern.data())) {
    path_ = pattern;
    return true;
  }
  drive_.reset();
  holder_.reset();
  return false;
}

OtherDeviceDir::~OtherDeviceDir() {
  if (!path_.empty()) TempDir::removeTree(path_);
  drive_.reset();
}

bool OtherDeviceDir::differsFrom(const std::string& path) const {
  struct stat here {
  }, there{};
  if (path_.empty() || stat(path_.c_str(), &here) != 0 || stat(path.c_str(), &there) != 0) return false;
  return here.st_dev != there.st_dev;
}
