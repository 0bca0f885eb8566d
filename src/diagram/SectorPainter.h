#pragma once

#include <QPainterPath>
#include <QPen>
#include <cstdint>

#include "diagram/PaintedArea.h"
#include "diagram/RingSectorFill.h"
#include "diagram/SectorColorFlag.h"

class FileSystemItem;
class FolderSystemItem;
class QPainter;
class QPainterPath;
class RingGeometry;
class SectorItem;
class VolumeFolderProtocol;

// Draws the rings: walks the tree from the root and draws a sector for each
// item large enough, one aggregate sector for the small rest of a sorted
// folder, the trailing pseudo-entries, the not-yet-scanned rest of a volume
// being scanned, and the occupied and free parts of a root that was not
// scanned. Sectors whose span is not positive are skipped.
//
// An aggregate sector narrower than a device pixel at its outer edge is not
// drawn on its own: the last drawn sector of its folder reaches over it (in
// its own colour), as the aggregate itself stands for the small items.
// Every later sector keeps its angle.
//
// Sectors wholly outside the painter's clip are not built; the walk and
// everything it keeps track of stay the same.
class SectorPainter {
 public:
  struct Frame {
    const RingGeometry& geometry;
    int64_t totalSize;  // the size a full turn stands for
    float drawAlpha;  // opacity of everything drawn
    bool rootIsNotScannedFolder;
    SectorItem* pointedSector;  // its start follows its item as the tree grows; may be null
  };

  SectorPainter(QPainter& painter, const Frame& frame);

  // Draws the children of `folder` on ring `level` from fraction `start`,
  // passing down the inherited collected, hidden and trash flags; answers
  // where they end.
  double DrawChildrenOf(const FolderSystemItem* folder, int level, double start, bool collected, bool hidden,
                        bool trash);
  // Draws the trailing pseudo-entries from child `index` on; answers the
  // fraction after them.
  double DrawSpecialChildrenOf(const FolderSystemItem* folder, int level, double start, int index);
  // One sector; false when the ring is not shown.
  bool DrawItemWithSubLevel(int level, double start, double span, SectorColorFlag flag);
  // Occupied space as rainbow slices, with the 2-point outline when asked.
  bool DrawOccupiedSector(int level, double start, double span, bool drawLine);
  // Free space: a top-to-bottom gradient with an outline.
  bool DrawFreeSector(int level, double start, double span);
  // The ring of a root that was not scanned: occupied and free share of a
  // volume, or a whole ring of slices for a folder.
  void DrawNotScannedSectors(const VolumeFolderProtocol& root);

  // The colour flag of a child from the flags passed down to it, first
  // match: collected, trash, hidden, inaccessible, purgeable, unscanned,
  // FileVault, else ordinary.
  static SectorColorFlag colorFlagOf(const FileSystemItem* item, bool collected, bool hidden, bool trash);
  static SectorColorFlag specialColorFlagOf(const FileSystemItem* item);
  // The flag of the aggregate sector from the flags passed into the folder.
  static SectorColorFlag aggregateColorFlag(bool collected, bool hidden, bool trash);
  // The number of slices occupied space of `span` is drawn in: one per 0.03
  // of a turn, at least five.
  static int occupiedSliceCount(double span);

 private:
  // The span of a sorted folder's small rest, and its trailing pseudo-entries.
  struct Rest {
    double span = 0.0;
    int64_t specialSize = 0;
    int specialIndex = 0;
  };

  void followPointedSector(const FileSystemItem* item, double start);
  double spanOf(const FileSystemItem* item) const;
  Rest restOf(const FolderSystemItem* folder, int64_t drawn) const;
  bool isNarrowerThanPixel(int level, double span) const;
  // The span of the aggregate sector that child `index` reaches over: its
  // folder's rest when that comes right after it and is narrower than a
  // pixel, else 0.
  double mergedRestAfter(const FolderSystemItem* folder, uint32_t index, int level, int64_t drawn) const;
  bool drawSectorWithMergedRest(int level, double start, double span, SectorColorFlag flag, double mergedRest);
  // Fills the sector whose shape path_ holds: straight into the image when
  // the painter allows it, else through the painter.
  void fillSector(int level, double start, double span, const QColor& color);

  QPainter& painter_;
  Frame frame_;
  double pixelWidth_;  // a device pixel, in points
  PaintedArea area_;
  RingSectorFill ringFill_;
  QPainterPath path_;  // reused for every sector
  QPen outlinePen_;
  float outlineAlpha_ = -1.0f;
};
