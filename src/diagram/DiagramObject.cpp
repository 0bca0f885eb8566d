/*
 * Builds the two object-carrying kinds, storing the item or entry beside its kind tag; null input
 * leaves the default object, so neither kind ever holds null.
 */
#include "diagram/DiagramObject.h"

#include "scan/TopLevelItem.h"

DiagramObject DiagramObject::forItem(FileSystemItem* item) { return forItem(ItemRef(item)); }

DiagramObject DiagramObject::forItem(const ItemRef& item) {
  DiagramObject object;
  if (!item) return object;
  object.kind_ = Kind::treeItem;
  object.item_ = item;
  return object;
}

DiagramObject DiagramObject::forEntry(std::shared_ptr<TopLevelItem> entry) {
  DiagramObject object;
  if (!entry) return object;
  object.kind_ = Kind::sidebarEntry;
  object.entry_ = std::move(entry);
  return object;
}
