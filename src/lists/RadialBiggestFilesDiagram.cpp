/*
 * Forwards the biggest-files list's calls to the radial controller or the window, locking the weak
 * pointer for the length of each call.
 */
#include "lists/RadialBiggestFilesDiagram.h"

#include "diagram/RadialController.h"
#include "lists/OutlineListConrtollerDelegate.h"

void RadialBiggestFilesDiagram::selectItems(const std::vector<FileSystemItem*>& items,
                                            const BiggestFilesController* fromController) {
  if (const auto radial = radial_.lock()) radial->selectItems(items, fromController);
}

bool RadialBiggestFilesDiagram::isSelectedScanningRoot() const {
  const auto radial = radial_.lock();
  // A missing controller also answers false, the same as another root being selected.
  return radial && radial->isSelectedScanningRoot();
}

void RadialBiggestFilesDiagram::moveFocusToMenu() {
  if (const auto window = window_.lock()) window->moveFocusToMenu();
}
