#pragma once

#include <cstdint>
#include <functional>

// The purgeable-space cleaner as a freeing run reports to it.
class DiskSpaceRecoveryOperationListener {
 public:
  virtual ~DiskSpaceRecoveryOperationListener() = default;
  virtual void diskSpaceRecoveryDidStart() = 0;
  // Space was freed; `remaining` purgeable bytes are left. Show it, then
  // run `completion`.
  virtual void diskSpaceRecoveryDidFreeSpace(int64_t remaining, std::function<void()> completion) = 0;
  virtual void diskSpaceRecoveryDidEnd() = 0;
};
