#pragma once

#include <QByteArray>

#include "transfer/FileOperationOutcome.h"

// The file operations a performer carries out on its items. The platform's
// calls serve the application; tests put refusals and races in between.
class OperationFileSystem {
 public:
  virtual ~OperationFileSystem() = default;
  // Whether there is an entry at `path` itself (a dangling link counts).
  virtual bool exists(const QByteArray& path) = 0;
  // Moves the entry to the Trash of its own file system; on success the
  // outcome's path is its new path there.
  virtual FileOperationOutcome trashItem(const QByteArray& path) = 0;
  // Copies or moves the entry to `destination`, which is never overwritten.
  virtual FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination) = 0;
  virtual FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) = 0;
  // Called once before a run copies or moves items into `folder`: clears
  // what an earlier run that was killed left there.
  virtual void prepareDestination(const QByteArray& folder) { (void)folder; }
  // Asked when the run stops early (the application quits): a copy in
  // progress, or a move across file systems that has not yet put its copy
  // in place, takes back what it made and fails, its source whole, instead
  // of finishing. Any thread.
  virtual void abandonCopying() {}
};
