#pragma once

#include <QByteArray>
#include <QList>

class FileSystemItem;

// The collected flags follow the Selected list, which hands over the full
// paths of the items it holds. Within one branch only the topmost listed item
// carries the flag; the items below it answer isTopCollected through it.
// Main thread only.
namespace CollectedFlags {

// Sets the flag of every node at one of the paths; a folder that gets it
// clears the flags inside it. The walk goes down only into folders on the
// way to some path, name by name.
void updateAddedItemsToCollection(FileSystemItem* node, const QList<QByteArray>& paths);
// Clears the flag of every node at one of the paths, and of everything inside
// a folder among them.
void updateRemovedItemsInCollection(FileSystemItem* node, const QList<QByteArray>& paths);
// Clears the flag of the node and, for a folder that is not a package, of its
// whole subtree.
void cleanCollected(FileSystemItem* node);

}  // namespace CollectedFlags
