#pragma once

#include <memory>

class BiggestFilesController;
class DiagramCollection;
class FolderSystemItem;
class QWidget;
class RadialController;
class TopLevelItem;
class VolumeFolderProtocol;

// The right pane of the main window as its controller drives it: the
// overview of an entry not yet scanned, and the results of a scanned root
// with the folder browser and the biggest-files list.
class MainRightPane {
 public:
  virtual ~MainRightPane() = default;

  // Refreshes what the pane shows of a sidebar entry (sizes, dates).
  virtual void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& item) = 0;
  // Shows the root (an entry or a tree folder); `rescan` when a scanned root
  // is scanned again.
  virtual void updateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) = 0;
  // Slides from the overview to the results at the start of a first scan.
  virtual void animateSwitchToScannedStateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root) = 0;
  // Whether the pane's view is placed; places it in the container.
  virtual bool isInContainer() const = 0;
  virtual void addToContainer(QWidget* container) = 0;
  // Gives the pane's view the keyboard focus.
  virtual void makeActive() = 0;
  // The list the scan fills with its biggest files, or null.
  virtual std::shared_ptr<BiggestFilesController> biggestVC() = 0;
  virtual void temp_assignWithCollection(const std::shared_ptr<DiagramCollection>& collection) = 0;
  virtual void temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) = 0;
};
