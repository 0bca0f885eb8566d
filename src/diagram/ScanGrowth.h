#pragma once

#include <QPointer>
#include <QWidget>

class FileSystemItem;
class RadialController;

// The diagram while its root is being scanned: it grows with the tree on
// every progress step, keeps the pointed item and the hover panel in step,
// pulses, and fades the background panel out. Part of the diagram's
// controller.
class ScanGrowth {
 public:
  explicit ScanGrowth(RadialController& diagram) : diagram_(diagram) {}
  ScanGrowth(const ScanGrowth&) = delete;
  ScanGrowth& operator=(const ScanGrowth&) = delete;

  void setBgPanel(QWidget* panel) { bgPanel_ = panel; }
  void UpdateRadialStructureDuringProcessByRoot(const FileSystemItem* scanRoot);
  // The scanning pulse and the ring-growth limiter.
  void StartAnimation();
  void StopAnimation();
  void SuspendAnimation();
  void ResumeAnimation();
  void showPanelsForScanning(bool scanning);

 private:
  RadialController& diagram_;
  QPointer<QWidget> bgPanel_;
  bool isAnimating_ = false;
};
