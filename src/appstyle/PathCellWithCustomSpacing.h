#pragma once

#include "appstyle/BasicPathCell.h"
#include "appstyle/PathComponentCellWithCustomSpacing.h"

// A path cell whose components sit closer together.
class PathCellWithCustomSpacing : public BasicPathCell {
 public:
  PathComponentCellClass pathComponentCellClass() const override {
    return &makePathComponentCell<PathComponentCellWithCustomSpacing>;
  }
};
