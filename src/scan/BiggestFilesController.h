#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"

class BiggestFilesTableHook;
class FileSystemItem;
class FolderSystemItem;

// The candidate list of the biggest files of a running scan: at most 100
// files and packages, largest first, fed on the main thread while the walk
// attaches new items. The table that shows it is reached through a hook.
class BiggestFilesController : public std::enable_shared_from_this<BiggestFilesController> {
 public:
  static std::shared_ptr<BiggestFilesController> create();

  void setTableHook(std::weak_ptr<BiggestFilesTableHook> hook) { hook_ = std::move(hook); }

  // Starts a pass for a new scan root; ends it.
  void InitScanning(FolderSystemItem* root);
  void StopScanning();
  void CleanScanningFiles();

  // The size a new candidate must reach: 0 until the list holds 100 items,
  // then the size of its smallest.
  int64_t getPorogforScan() const;
  // Offers `item` (`checkForExist`: it may be listed already and have
  // grown); true when the list changed. The threshold is not read.
  bool tryAddtoScanArray(FileSystemItem* item, int64_t* porog, bool checkForExist);
  // Coalesced table refresh: at most one pending, none while off screen.
  void tryUpdateTableByScanning();
  void doUpdateTableByScanning();

  void setDisplayRoot(FolderSystemItem* root) { displayRoot_ = ItemRef(root); }
  bool isDisplayScanning() const;
  const std::vector<FileSystemItem*>& scanningFiles() const { return scanningFiles_; }
  FolderSystemItem* scanningRoot() const;

 private:
  BiggestFilesController() = default;

  std::weak_ptr<BiggestFilesTableHook> hook_;
  std::vector<FileSystemItem*> scanningFiles_;
  ItemRef scanningRoot_;
  ItemRef displayRoot_;
  bool hasScanningList_ = false;
  bool m_bWaitUpdate_ = false;
};
