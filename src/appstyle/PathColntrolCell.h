#pragma once

#include "appstyle/BasicPathCell.h"
#include "appstyle/PathComponentCell.h"

// A path cell whose components draw their titles without font smoothing.
class PathColntrolCell : public BasicPathCell {
 public:
  PathComponentCellClass pathComponentCellClass() const override { return &makePathComponentCell<PathComponentCell>; }
};
