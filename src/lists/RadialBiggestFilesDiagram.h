#pragma once

#include <memory>

#include "lists/BiggestFilesDiagram.h"
#include "lists/RadialContextMenuDiagram.h"

class OutlineListConrtollerDelegate;
class RadialController;

// The biggest-files list's requests carried out by the radial diagram and,
// for the focus, by the main window; both held weakly, so that with either
// gone its requests do nothing.
class RadialBiggestFilesDiagram : public RadialContextMenuDiagram, public BiggestFilesDiagram {
 public:
  RadialBiggestFilesDiagram(std::weak_ptr<RadialController> radial, std::weak_ptr<OutlineListConrtollerDelegate> window)
      : RadialContextMenuDiagram(radial), radial_(std::move(radial)), window_(std::move(window)) {}

  void selectItems(const std::vector<FileSystemItem*>& items, const BiggestFilesController* fromController) override;
  bool isSelectedScanningRoot() const override;
  void moveFocusToMenu() override;

 private:
  std::weak_ptr<RadialController> radial_;
  std::weak_ptr<OutlineListConrtollerDelegate> window_;
};
