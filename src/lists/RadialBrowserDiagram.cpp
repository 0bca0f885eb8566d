/*
 * Passes the browser's selection, with its sender, to the radial controller while that still
 * exists.
 */
#include "lists/RadialBrowserDiagram.h"

#include "diagram/RadialController.h"

void RadialBrowserDiagram::selectItems(const std::vector<FileSystemItem*>& items,
                                       const DiagramFolderBrowser* fromController) {
  if (auto radial = radial_.lock()) radial->selectItems(items, fromController);
}
