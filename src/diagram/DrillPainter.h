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
class RingGeometry;

// One frame of drilling in or out: the sectors of the drilling folder's
// tree move between their rings and spans in the larger diagram and in the
// folder's own diagram, each radius, start and span linearly with the
// progress. The larger diagram is the old one when drilling in and the new
// one when drilling out.
class DrillPainter {
 public:
  enum class Mode {
    none = 0,
    drillIn = 1,
    drillOut = 2
  };

  struct Frame {
    const RingGeometry& geometry;  // the larger diagram's centre, R and ring count n
    int64_t totalSize;  // m0, what a full turn of the larger diagram stands for
    Mode mode;
    double progress;  // t, 0 to 1
    FolderSystemItem* drillingRoot;
    int64_t drillingTotal;  // the drilling folder's own full turn
    int drillingRings;  // rings of the drilling folder's own diagram
    int rootLevel;  // L0, the folder's ring in the larger diagram
    double rootStart;  // a0, its start there
    float rootHue;  // the hue of its sector there
    float drawAlpha;
  };

  DrillPainter(QPainter& painter, const Frame& frame);

  // The moving sector of ring `level` (start and span in the diagram the
  // animation starts from); false when it is not drawn. The path stays
  // empty when the sector lies outside the painter's clip. The sector is
  // kept for the fill that follows.
  bool FillDrillingSectorPath(QPainterPath& path, int level, double start, double delta, double* curStart,
                              double* curDelta, SectorColorFlag flag);
  // The folder's disc folding into or unfolding from its sector, with its
  // label at the ends.
  void DrawDrillingRoot();
  void DrawDrillingChildrenOf(const FolderSystemItem* folder, int level, double start, double finalStart,
                              bool collected, bool hidden, bool trash);
  void DrawDrillingSpecialChildrenOf(const FolderSystemItem* folder, int level, double start, int index);
  bool DrawDrillingItemWithSubLevel(int level, double start, double delta, double hue, double saturation,
                                    double brightness, SectorColorFlag flag);
  void DrawDrillingSector(const QPainterPath& path, double hue, double saturation, double brightness,
                          SectorColorFlag flag, float alpha);

  // The folder's diagram ring count: its depth, at most 13, lowered to the
  // deepest ring on which something of it is drawn.
  static int drillingRingCount(const RingGeometry& geometry, const FolderSystemItem* folder, int64_t folderTotal);
  static int getMaxVisibleSublevelForDrillOfItem(const RingGeometry& geometry, const FolderSystemItem* folder,
                                                 int level, int rings, int64_t folderTotal);
  static bool CanDrawItemAfterDrill(const RingGeometry& geometry, const FileSystemItem* item, int level, int rings,
                                    int64_t folderTotal);

 private:
  double scaleFactor() const;
  // The interpolated saturation and brightness of ring `level` of the
  // folder's own diagram.
  double levelValue(int level, bool saturation) const;
  double interpolate(double from, double to) const { return from + frame_.progress * (to - from); }
  // Fills `path`, the shape FillDrillingSectorPath last built: straight into
  // the image when the painter allows it, else through the painter.
  void fillShape(const QPainterPath& path, const QColor& color);

  QPainter& painter_;
  Frame frame_;
  double pixelWidth_;  // a device pixel, in points
  PaintedArea area_;
  RingSectorFill ringFill_;
  // The ring sector FillDrillingSectorPath last built a path for.
  struct Shape {
    double inner = 0.0, outer = 0.0, start = 0.0, delta = 0.0;
  } shape_;
  // Kept across the sectors of a frame: a path keeps its storage, and a
  // pen the painter already holds is not set up again.
  QPainterPath path_;
  QPen outlinePen_;
  float outlineAlpha_ = -1.0f;
};
