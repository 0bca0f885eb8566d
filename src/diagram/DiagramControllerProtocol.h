#pragma once

#include <vector>

#include "diagram/DiagramObject.h"

class FolderSystemItem;
class SectorItem;

// The diagram as its context menu drives it.
class DiagramControllerProtocol {
 public:
  virtual ~DiagramControllerProtocol() = default;
  virtual void showInFinder(const std::vector<DiagramObject>& objects) = 0;
  virtual void showInformationFor(const std::vector<DiagramObject>& objects) = 0;
  virtual void showQuickLookFor(const DiagramObject& object) = 0;
  // Drills out to the folder, animated.
  virtual void moveUpTo(FolderSystemItem* folder) = 0;
  // Drills into the sector's folder; nothing for another item.
  virtual void goTo(const SectorItem& sector) = 0;
};
