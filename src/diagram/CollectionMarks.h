#pragma once

#include <QByteArray>
#include <QList>

class RadialController;

// The marks of the items the Selected list holds: when the list takes items
// in or lets them go, every tree marks (unmarks) them as collected, then the
// diagram and the biggest-files list redraw. Part of the diagram's
// controller.
class CollectionMarks {
 public:
  explicit CollectionMarks(RadialController& diagram) : diagram_(diagram) {}
  CollectionMarks(const CollectionMarks&) = delete;
  CollectionMarks& operator=(const CollectionMarks&) = delete;

  // An empty list does nothing.
  void updateAddedItemsToCollection(const QList<QByteArray>& paths);
  void updateRemovedItemsInCollection(const QList<QByteArray>& paths);

 private:
  void redrawCollectedMarks();

  RadialController& diagram_;
};
