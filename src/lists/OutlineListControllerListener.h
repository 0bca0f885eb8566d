#pragma once

#include <vector>

class FileSystemItem;
class OutlineListConrtoller;

// How a folder column reports to the browser that holds it.
class OutlineListControllerListener {
 public:
  virtual ~OutlineListControllerListener() = default;
  // The column's selection changed: the tree items of its selected rows,
  // most recently picked first. Also told, with no items, when the column
  // lost all its rows.
  virtual void outlineListControllerDidChangeSelection(OutlineListConrtoller& column,
                                                       const std::vector<FileSystemItem*>& items) = 0;
  // The column's outline took the keyboard focus.
  virtual void outlineListControllerDidBecomeActive(OutlineListConrtoller& column) = 0;
  // The user clicked into a column whose outline ignores the mouse.
  virtual void outlineListControllerDidPressDisabledColumn(OutlineListConrtoller& column) = 0;
};
