#pragma once

#include <QColor>
#include <cstdint>
#include <memory>
#include <vector>

#include "diagram/RootDiscImage.h"

class DiagramObject;
class DiagramRoot;
class QPainter;
class RingGeometry;
class SectorItem;
class SelectedSectors;

// Draws the root disc with its rim, shadow and label, and over the rings
// the pointed sector (lighter, outlined in white with a glow) and white
// outlines around the selected sectors.
class RootDiscPainter {
 public:
  struct Frame {
    const RingGeometry& geometry;
    int64_t totalSize;
    float drawAlpha;
    const DiagramRoot& root;
    bool scanningRoot;
    int64_t unscannedScanningVolumeSize;
  };

  RootDiscPainter(QPainter& painter, const Frame& frame);

  void DrawRoot();
  // The label of the current root in the root disc.
  void DrawRootLabel();
  // The label of any object in a disc of `radius` around the centre.
  void DrawRootLabel(const DiagramObject& object, float alpha, double radius);
  // False when nothing was drawn.
  bool DrawFocusItem(const SectorItem& pointed);
  bool DrawSelectedItem(const SelectedSectors& selected);

  // How far the pointed sector's drawing reaches beyond its outline: half
  // its white stroke and the glow's blur radius. A repaint of the sector
  // must cover that much around it, or the glow is left behind.
  static double focusReach();

  // The label's colour: dark blue-grey over a collected, trashed or hidden
  // root, lighter while the root is being scanned.
  static QColor rootLabelColor(bool marked, bool scanningRoot, float alpha);

 private:
  static void paintDisc(QPainter& painter, QPointF center, double r0, const RootDiscImage::Look& look);
  void fillFocus(const SectorItem& pointed, double span, double hue);

  QPainter& painter_;
  Frame frame_;
};
