#pragma once

// The cell of a review-list section, told when the section opens or closes.
class OperationsGroupListener {
 public:
  virtual ~OperationsGroupListener() = default;
  virtual void operationsGroupDidChangeExpandState() = 0;
};
