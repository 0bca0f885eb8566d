/*
 * Takes a DiagramObject apart into weak parts and puts it together again on demand. The
 * constructor fills every field whatever the kind is, and lock reads only those that the stored
 * kind calls for.
 */
#include "diagram/WeakDiagramObject.h"

#include "scan/ItemRef.h"

WeakDiagramObject::WeakDiagramObject(const DiagramObject& object)
    : kind_(object.kind()), tree_(object.itemRef().tree()), node_(object.item()), entry_(object.entryPointer()) {}

DiagramObject WeakDiagramObject::lock() const {
  switch (kind_) {
    case DiagramObject::Kind::none:
      return {};
    case DiagramObject::Kind::treeItem:
      // Nodes live in their tree's arenas: a live tree means a valid node.
      if (auto tree = tree_.lock()) return DiagramObject::forItem(ItemRef(std::move(tree), node_));
      return {};
    case DiagramObject::Kind::sidebarEntry:
      return DiagramObject::forEntry(entry_.lock());
    case DiagramObject::Kind::occupiedSpace:
      return DiagramObject::occupiedSpaceMarker();
    case DiagramObject::Kind::freeSpace:
      return DiagramObject::freeSpaceMarker();
    case DiagramObject::Kind::unscannedSpace:
      return DiagramObject::unscannedSpaceMarker();
  }
  // Reached only if the kind holds none of the values listed above.
  return {};
}
