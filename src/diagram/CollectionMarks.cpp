/*
 * Passes changes of the Selected list on to the diagram's tree, then asks the diagram and the
 * biggest-files list to redraw.
 */
#include "diagram/CollectionMarks.h"

#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "scan/BiggestFilesController.h"

void CollectionMarks::updateAddedItemsToCollection(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  // The tree is marked before the redraw is asked for; without a tree the views are still redrawn.
  if (auto tree = diagram_.treeController()) tree->updateAddedItemsToCollection(paths);
  redrawCollectedMarks();
}

void CollectionMarks::updateRemovedItemsInCollection(const QList<QByteArray>& paths) {
  if (paths.isEmpty()) return;
  if (auto tree = diagram_.treeController()) tree->updateRemovedItemsInCollection(paths);
  redrawCollectedMarks();
}

void CollectionMarks::redrawCollectedMarks() {
  diagram_.setNeedsDisplayRadialViewandSelection();
  if (auto biggest = diagram_.biggestFilesController()) biggest->setViewNeedsDisplay(true);
}
