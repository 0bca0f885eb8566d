#pragma once

#include <memory>

#include "diagram/DiagramObject.h"

class ItemTree;

// A DiagramObject held without keeping anything alive: a tree item as its
// tree (weakly) and its node, a sidebar entry weakly, a space marker as
// itself. Once the tree or the entry is freed it gives nothing.
class WeakDiagramObject {
 public:
  WeakDiagramObject() = default;
  explicit WeakDiagramObject(const DiagramObject& object);

  // The object again, or nothing when what it stood for is gone.
  DiagramObject lock() const;

 private:
  DiagramObject::Kind kind_ = DiagramObject::Kind::none;
  std::weak_ptr<ItemTree> tree_;
  FileSystemItem* node_ = nullptr;
  std::weak_ptr<TopLevelItem> entry_;
};
