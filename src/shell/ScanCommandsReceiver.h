#pragma once

#include <QByteArray>
#include <vector>

// The scan commands the application delegate sends to the diagram
// controller, which passes each on unchanged to the main window controller.
// Paths are bytes, as the file system and the command line give them.
class ScanCommandsReceiver {
 public:
  virtual ~ScanCommandsReceiver() = default;
  virtual void startScanRootVolume() = 0;
  virtual void startScanHomeFolder() = 0;
  // With `soft`, the home folder is scanned only when not scanned yet.
  virtual void startSoftScanHomeFolder(bool soft) = 0;
  virtual void startScanFolder(const QByteArray& path) = 0;
  virtual void addFoldersAndScanFirst(const std::vector<QByteArray>& paths) = 0;
  virtual void switch2BiggestTable() = 0;
  virtual void copy() = 0;
};
