/*
 * Recognises replaced tree nodes by looking up their parent pointer and name, for the node itself
 * and then up its ancestors. Names are stored as views, so their bytes must outlive this object.
 */
#include "diagram/CutAwayItems.h"

#include <functional>

#include "scan/FolderSystemItem.h"

CutAwayItems::CutAwayItems(const std::vector<ItemRef>& cutItems) {
  places_.reserve(cutItems.size());
  for (const ItemRef& item : cutItems) {
    if (item && item->getParent()) places_.insert({item->getParent(), item->relativePathBytes()});
  }
}

size_t CutAwayItems::PlaceHash::operator()(const Place& place) const {
  return std::hash<const void*>()(place.parent) * 31 + std::hash<std::string_view>()(place.name);
}

bool CutAwayItems::isCutAway(const FileSystemItem* node) const {
  return node->getParent() && places_.contains({node->getParent(), node->relativePathBytes()});
}

bool CutAwayItems::liesInCutAway(const FileSystemItem* node) const {
  for (; node; node = node->getParent()) {
    if (isCutAway(node)) return true;
  }
  return false;
}

bool CutAwayItems::liesInsideAnother(const FileSystemItem* node) const {
  // The walk starts at the parent: with folder a and its child b both cut, b lies inside another,
  // a does not.
  return node && node->getParent() && liesInCutAway(node->getParent());
}
