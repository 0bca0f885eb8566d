#include "access/DiskAccessRestoreManager.h"

DiskAccessRestoreManager& DiskAccessRestoreManager::sharedManager() {
  static DiskAccessRestoreManager manager;
  return manager;
}

bool DiskAccessRestoreManager::isPathAccessible(const QByteArray&, int) { return false; }

bool DiskAccessRestoreManager::isPathAccessible(const QByteArray& path) { return isPathAccessible(path, 4); }
