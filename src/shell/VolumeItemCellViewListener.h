#pragma once

#include <memory>

class TopLevelItem;

// Receives the commands of a sidebar row's action button. Held weakly.
class VolumeItemCellViewListener {
 public:
  virtual ~VolumeItemCellViewListener() = default;
  virtual void startScanItem(const std::shared_ptr<TopLevelItem>& item) = 0;
  virtual void stopScanItem(const std::shared_ptr<TopLevelItem>& item) = 0;
  // Whether some root is being scanned now.
  virtual bool hasProccessingVolume() const = 0;
};

// Receives the press of the sidebar's "Choose Folder..." entry. Held weakly.
class VolumesChooseFolderCellViewListener {
 public:
  virtual ~VolumesChooseFolderCellViewListener() = default;
  virtual void onChooseFolderPressed() = 0;
};
