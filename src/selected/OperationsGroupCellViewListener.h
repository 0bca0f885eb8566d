#pragma once

class OperationsGroup;

// The review sheet, asked by a section header to open or close its section.
class OperationsGroupCellViewListener {
 public:
  virtual ~OperationsGroupCellViewListener() = default;
  virtual void operationsGroupCellDidPressExpand(OperationsGroup& group) = 0;
};
