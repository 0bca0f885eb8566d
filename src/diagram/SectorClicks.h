#pragma once

#include <QPointF>
#include <Qt>
#include <memory>

class DiagramDragSource;
class DiagramObject;
class FileSystemItem;
class RadialController;

// A press on the diagram: a drag either starts a file drag or rotates the
// diagram, and the release is a click unless the press dragged. A click
// drills in or out, switches the free-space sector, scans what is not
// scanned, and with Control reveals, with Shift previews and with Alt shows
// the properties of the clicked item. Part of the diagram's controller.
class SectorClicks {
 public:
  explicit SectorClicks(RadialController& diagram) : diagram_(diagram) {}
  SectorClicks(const SectorClicks&) = delete;
  SectorClicks& operator=(const SectorClicks&) = delete;

  void setDragSource(std::weak_ptr<DiagramDragSource> source) { dragSource_ = std::move(source); }
  bool LMouseDown(QPointF point);
  // False while an animation runs.
  bool LMouseDragged(QPointF point);
  // True asks the view to re-point at once.
  bool LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers);

 private:
  bool rotate(QPointF point);
  bool openWithModifiers(const DiagramObject& object, Qt::KeyboardModifiers modifiers);
  static bool refusesFreeSectorSwitch(const FileSystemItem* root);

  RadialController& diagram_;
  std::weak_ptr<DiagramDragSource> dragSource_;
  QPointF prevMouse_;
  bool wasDragging_ = false;
};
