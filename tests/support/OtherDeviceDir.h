#pragma once

#include <memory>
#include <string>

class ScratchMount;
class TempDir;

// A private temporary folder on a file system other than the temporary
// folder's, removed with its contents. As root it lies on a tmpfs of the
// test run's own, open to all with the sticky bit as /dev/shm is, mounted in
// a temporary folder of the run, so that what an item's file system keeps
// at its top (the Trash the item goes to) goes with it. Otherwise it lies
// on /dev/shm, a file system of its own on most systems.
class OtherDeviceDir {
 public:
  OtherDeviceDir();
  ~OtherDeviceDir();
  OtherDeviceDir(const OtherDeviceDir&) = delete;
  OtherDeviceDir& operator=(const OtherDeviceDir&) = delete;

  // False when no folder could be made or it is on the same device as
  // `path` (a test then skips).
  bool differsFrom(const std::string& path) const;
  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::unique_ptr<TempDir> holder_;
  std::unique_ptr<ScratchMount> drive_;
  std::string path_;

  // Makes the folder on a tmpfs of its own: whether it could.
  bool makeOnOwnDrive();
};
