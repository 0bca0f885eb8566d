#pragma once

// What the Selected list tells about its current operation. States: 0 none,
// 1 moving, 2 removing, 3 copying, 4 freeing up purgeable space.
class CollectionOperationListener {
 public:
  virtual ~CollectionOperationListener() = default;
  virtual void doCollectionDidChangeOperationStateTo(int state) = 0;
  virtual void onCollectionWillShowReviewWindow() = 0;
};
