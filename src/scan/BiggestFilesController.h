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
// While the table shows the scanned root it holds this very list (one
// shared vector), so every insertion shows at its next reload.
class BiggestFilesController : public std::enable_shared_from_this<BiggestFilesController> {
 public:
  using List = std::vector<FileSystemItem*>;
  static std::shared_ptr<BiggestFilesController> create();

  void setTableHook(std::weak_ptr<BiggestFilesTableHook> hook) { hook_ = std::move(hook); }

  // Starts a pass for a new scan root; ends it.
  void InitScanning(FolderSystemItem* root);
  void StopScanning();
  // Drops the list and the root; the list is emptied first only when the
  // table shows another root (a list the table shows stays on screen).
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
  // Asks the table to redraw its rows.
  void setViewNeedsDisplay(bool needsDisplay);

  // The root the table shows, kept in step by the table's controller.
  void setDisplayRoot(FolderSystemItem* root) { displayRoot_ = ItemRef(root); }
  FolderSystemItem* displayRoot() const;
  bool isDisplayScanning() const;
  const List& scanningFiles() const;
  // The list itself, to share with the table; null between scans.
  const std::shared_ptr<List>& scanningList() const { return scanningFiles_; }
  FolderSystemItem* scanningRoot() const;

 private:
  BiggestFilesController() = default;

  std::weak_ptr<BiggestFilesTableHook> hook_;
  std::shared_ptr<List> scanningFiles_;
  ItemRef scanningRoot_;
  ItemRef displayRoot_;
  bool m_bWaitUpdate_ = false;
};
