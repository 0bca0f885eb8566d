#pragma once

#include "scan/ItemRef.h"
#include "shell/VolumeState.h"

#include <QByteArray>
#include <QHash>
#include <memory>

class FileSystemItem;
class TopLevelItem;

// Remembers, for every scanned root, which folder the diagram showed and
// what the folder browser had opened and selected, so that coming back to a
// sidebar row restores that view. States are keyed by the full path of the
// tree's root, made on first use and kept in memory for the process. Main
// thread only.
class StateSaverManager {
 public:
  // What to show for a sidebar row: the row itself while it has no scanned
  // tree, else a folder of its tree.
  struct RestoredRoot {
    std::shared_ptr<TopLevelItem> topLevelItem;
    ItemRef folder;
  };

  // Records `item` (a folder the diagram shows) as its root's shown folder.
  void saveRoot(FileSystemItem* item);
  // Before the root is scanned again: back to the root itself with nothing
  // selected; the folder browser's longest path stays, so that the columns
  // open again where the new tree has them (the focused item stays too).
  // Nothing when the root has no state.
  void resetForRoot(FileSystemItem* item);
  RestoredRoot restoreRootForTopLevelItem(const std::shared_ptr<TopLevelItem>& item);
  // The state of the item's root, made when missing; null for no item.
  std::shared_ptr<VolumeStateObject> getStateObjectForRoot(FileSystemItem* item);

  const QHash<QByteArray, std::shared_ptr<VolumeState>>& volumesRootCache() const { return volumesRootCache_; }

  // The full path of the item's topmost ancestor (its own for a root).
  static QByteArray keyOf(FileSystemItem& item);

 private:
  std::shared_ptr<VolumeState> stateFor(FileSystemItem& item);

  QHash<QByteArray, std::shared_ptr<VolumeState>> volumesRootCache_;
};
