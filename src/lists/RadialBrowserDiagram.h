#pragma once

#include <memory>

#include "lists/OutlineBrowserDiagram.h"

class RadialController;

// The folder browser's selection shown by the radial diagram, held weakly:
// with the diagram gone nothing happens.
class RadialBrowserDiagram : public OutlineBrowserDiagram {
 public:
  explicit RadialBrowserDiagram(std::weak_ptr<RadialController> radial) : radial_(std::move(radial)) {}

  void selectItems(const std::vector<FileSystemItem*>& items, const DiagramFolderBrowser* fromController) override;

 private:
  std::weak_ptr<RadialController> radial_;
};
