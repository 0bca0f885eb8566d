#pragma once

#include <vector>

#include "lists/FileContextMenuDiagram.h"

class BiggestFilesController;

// What the biggest-files list asks of the diagram beyond the file lists'
// common requests.
class BiggestFilesDiagram : public virtual FileContextMenuDiagram {
 public:
  // Selects the items' sectors; `fromController` is the list's scan object.
  virtual void selectItems(const std::vector<FileSystemItem*>& items, const BiggestFilesController* fromController) = 0;
  // Whether the root the diagram shows is being scanned.
  virtual bool isSelectedScanningRoot() const = 0;
  // The main window gives its sidebar the keyboard focus.
  virtual void moveFocusToMenu() = 0;
};
