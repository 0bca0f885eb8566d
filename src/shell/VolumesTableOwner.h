#pragma once

#include <QByteArray>
#include <memory>

class DiagramCollection;
class RadialController;
class TopLevelItem;

// What the sidebar's controller asks of the main window controller. Held
// weakly.
class VolumesTableOwner {
 public:
  virtual ~VolumesTableOwner() = default;
  // Re-reads the volumes' sizes (rebuilding the rows when they changed).
  virtual void simpleUpdateVolumesInfo(bool rebuild) = 0;
  // Starts or stops scanning the selected entry.
  virtual void startAction() = 0;
  virtual void stopAction() = 0;
  // The path being scanned, or a null array.
  virtual QByteArray getProcessingVol() const = 0;
  // Lets the user choose a folder and scans it.
  virtual void actionScanFolder() = 0;
  // The right side shows this entry.
  virtual void didSelectionChange(const std::shared_ptr<TopLevelItem>& entry) = 0;
  // The Selected list; none until the window has one.
  virtual std::shared_ptr<DiagramCollection> getCollection() { return nullptr; }
  // The diagram's controller; none until the window has one.
  virtual std::shared_ptr<RadialController> radialController() { return nullptr; }
  // Moves the focus to the view the right side shows for an entry that was
  // not scanned.
  virtual void makeNotScannedViewActive() {}
};
