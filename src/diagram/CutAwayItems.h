#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

#include "scan/ItemRef.h"

class FileSystemItem;
class FolderSystemItem;

// The places in the trees that cut items took over: a cut item stands where
// a node of the same name stood under the same parent. The node it replaced
// keeps its parent and name, and the nodes inside a cut folder keep the
// replaced folder as their parent, so both are recognised by walking up.
class CutAwayItems {
 public:
  explicit CutAwayItems(const std::vector<ItemRef>& cutItems);

  // `node` or one of its ancestors was replaced by a cut item (or is one).
  bool liesInCutAway(const FileSystemItem* node) const;
  // One of the ancestors of `node`, not `node` itself, was cut away: a cut
  // item inside another shrinks with it and must not shrink again.
  bool liesInsideAnother(const FileSystemItem* node) const;

 private:
  struct Place {
    const FolderSystemItem* parent;
    std::string_view name;
    bool operator==(const Place& other) const = default;
  };
  struct PlaceHash {
    size_t operator()(const Place& place) const;
  };
  bool isCutAway(const FileSystemItem* node) const;

  std::unordered_set<Place, PlaceHash> places_;
};
