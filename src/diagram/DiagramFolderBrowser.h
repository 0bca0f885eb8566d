#pragma once

#include <cstdint>

class DiagramObject;

// The column folder browser of the right pane, as the diagram uses it.
class DiagramFolderBrowser {
 public:
  virtual ~DiagramFolderBrowser() = default;
  // Refreshes the columns for the growing tree: `root` is the diagram's
  // tree folder, or its sidebar entry when it has none.
  virtual void updateDuringTheScanWithItem(const DiagramObject& root) = 0;
  // Files and folders under the browser's root that were not scanned.
  virtual int64_t countOfUnscannedFiles() const = 0;
  virtual int64_t countOfUnscannedFolders() const = 0;
};
