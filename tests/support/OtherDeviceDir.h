#pragma once

#include <string>

// A private temporary folder on /dev/shm, a file system other than the
// temporary folder's on most systems; removed with its contents.
class OtherDeviceDir {
 public:
  OtherDeviceDir();
  ~OtherDeviceDir();
  OtherDeviceDir(const OtherDeviceDir&) = delete;
  OtherDeviceDir& operator=(const OtherDeviceDir&) = delete;

  // False when /dev/shm is missing or on the same device as `path` (a test
  // then skips).
  bool differsFrom(const std::string& path) const;
  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};
