#pragma once

#include <functional>

// The table that shows the biggest-files candidates, as the list model sees it.
class BiggestFilesTableHook {
 public:
  virtual ~BiggestFilesTableHook() = default;
  // Whether the table is on screen (refreshes are skipped otherwise).
  virtual bool isViewInWindow() const = 0;
  // A candidate is about to enter the list during a scan (the table keeps
  // its selection anchored).
  virtual void willInsertDuringScan() {}
  // The list changed during a scan and a refresh is due: the table may
  // first prepare what its new rows show, off the main thread, and calls
  // `refresh` on the main thread when ready. At once by default.
  virtual void prepareDuringScan(std::function<void()> refresh) { refresh(); }
  // Reloads the table keeping its selection; the list it shows changed.
  virtual void reloadDuringScan() = 0;
  // Redraws the rows as they are (their collected marks changed).
  virtual void setViewNeedsDisplay(bool needsDisplay) { (void)needsDisplay; }
};
