#pragma once

#include <QByteArray>
#include <QList>
#include <vector>

#include "scan/CopiedFileItem.h"
#include "scan/MadeOnDisk.h"

// What the Selected list's commands need of the main window: its scan state
// and scan commands, the tree updates after an operation, and Quick Look.
// The main window's controller and the diagram answer. Main thread only.
class SelectedCommandsHost {
 public:
  virtual ~SelectedCommandsHost() = default;

  // The diagram's root has been scanned.
  virtual bool isRootScanned() const = 0;
  // The path of the folder the diagram shows; empty when none.
  virtual QByteArray shownRootPath() const = 0;
  // Something is being scanned.
  virtual bool isProcessingVolume() const = 0;
  // The diagram's root is what is being scanned.
  virtual bool isSelectedScanningRoot() const = 0;
  virtual void startAction() = 0;
  virtual void stopAction() = 0;

  // Drops the removed paths from every tree; true when a tree changed.
  virtual bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths) = 0;
  // Adds the created items under the folder in every tree holding it; true
  // when a tree changed.
  virtual bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& items,
                                           const QByteArray& destinationFolder) = 0;
  // Every tree takes in what an operation made beside its items (the
  // Trash's info files, folders made on demand); true when a tree changed.
  virtual bool recordMadeOnDisk(const MadeOnDisk& made) {
    (void)made;
    return false;
  }
  // The diagram's animation after a tree changed.
  virtual void startCutAnimation() = 0;

  // Previews the file at the path, opening the preview unless it is open.
  virtual void showQuickLookFor(const QByteArray& path) = 0;
};
