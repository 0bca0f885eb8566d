#include "OtherDeviceDir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "TestRunLeftovers.h"

OtherDeviceDir::OtherDeviceDir() {
  std::string pattern = TestRunLeftovers::temporaryFolderPattern("/dev/shm", "test");
  if (mkdtemp(pattern.data())) path_ = pattern;
}

OtherDeviceDir::~OtherDeviceDir() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

bool OtherDeviceDir::differsFrom(const std::string& path) const {
  struct stat here {
  }, there{};
  if (path_.empty() || stat(path_.c_str(), &here) != 0 || stat(path.c_str(), &there) != 0) return false;
  return here.st_dev != there.st_dev;
}
