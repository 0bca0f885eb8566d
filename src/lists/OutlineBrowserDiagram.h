#pragma once

#include <vector>

class DiagramFolderBrowser;
class FileSystemItem;

// What the folder browser tells the diagram: the items now selected in it.
class OutlineBrowserDiagram {
 public:
  virtual ~OutlineBrowserDiagram() = default;
  // `fromController` is the browser; the diagram follows only the list its
  // pane shows.
  virtual void selectItems(const std::vector<FileSystemItem*>& items, const DiagramFolderBrowser* fromController) = 0;
};
