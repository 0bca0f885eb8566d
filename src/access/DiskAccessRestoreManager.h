#pragma once

#include <QByteArray>

// May this process read a path? Asks the kernel (access(2) on the path's
// bytes) and falls back to a grant stored in the settings under the path.
class DiskAccessRestoreManager {
 public:
  static DiskAccessRestoreManager& sharedManager();

  bool isPathAccessible(const QByteArray& path, int mode);
  // Read access, with the stored-grant fallback.
  bool isPathAccessible(const QByteArray& path);
};
