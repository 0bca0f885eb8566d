#pragma once

#include <QPointF>
#include <QRectF>
#include <cstdint>

#include "diagram/DiagramObject.h"

class DiagramRoot;
class FolderSystemItem;
class RingGeometry;

// Finds what is drawn under a point, following exactly the rules the
// drawing follows: the ring table, the start direction, the visibility
// rule, and the walk over sorted and unsorted folders.
class SectorHitTest {
 public:
  struct Frame {
    const RingGeometry& geometry;
    int64_t totalSize;
    const DiagramRoot& root;
    bool scanningRoot;  // the root is the volume or folder being scanned
  };
  // An object with its ring and the start of its sector.
  struct Hit {
    DiagramObject object;
    int level = 0;
    double start = 0.0;
  };

  explicit SectorHitTest(const Frame& frame);

  Hit getItemByPoint(QPointF point) const;
  Hit getItemByPointInNotScannedVolume(QPointF point) const;
  // The unscanned rest of ring 1 of a volume being scanned, or nothing.
  Hit checkScanningVolumeOccupiedSector(QPointF point) const;
  Hit getItemBySublevel(int level, double k) const;
  // The child of `folder` (whose children start at `start` on ring
  // `currentLevel`) at fraction k on ring `level`; null when none is there.
  FileSystemItem* getChildOfItem(const FolderSystemItem* folder, int level, double k, int currentLevel,
                                 double start, double* resStart) const;

  // The share of the turn the rings of a scanned volume take; 1.0 unless
  // its free space is shown beside them.
  double usedShareOfScannedVolume() const;

  // The bounding box of the sector an object is drawn in.
  QRectF getBoundsOfItem(const DiagramObject& object, int level, double start) const;

 private:
  double usedShareOfNotScannedVolume() const;
  double countedShareWhileScanning() const;

  Frame frame_;
};
