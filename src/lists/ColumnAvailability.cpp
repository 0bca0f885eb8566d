/*
 * Answers from the column's case whether a row is usable; the root's row is matched by object
 * identity, not by path.
 */
#include "lists/ColumnAvailability.h"

#include "scan/FolderSystemItem.h"

bool ColumnAvailability::isRowEnabled(const FileSystemItem* rowItem) const {
  switch (case_) {
    case Case::available:
      return true;
    case Case::disabled:
      return false;
    case Case::containsRoot:
      return rowItem == static_cast<const FileSystemItem*>(root_);
  }
  return false;
}
