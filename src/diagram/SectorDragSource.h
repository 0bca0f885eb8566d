#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <Qt>
#include <memory>
#include <optional>

#include "diagram/DraggedPathWatch.h"

class RadialController;

// Dragging a sector out of the diagram: onto the Selected list (which reads
// the application's own type), onto anything that takes text or files, or
// onto the Trash. A drop never makes the application remove anything; what
// a file manager took away is found by looking at the disk afterwards. Part
// of the diagram's controller, whose root, view and cut animation it uses.
class SectorDragSource {
 public:
  // What a drag of an item carries: its text as raw bytes (a path keeps
  // the file system's bytes), whether a drop on the Trash may remove it,
  // and whether the text is the item's plain path.
  struct DragFileInfo {
    QByteArray text;
    bool removable = false;
    bool isPlainPath = false;
  };

  explicit SectorDragSource(RadialController& diagram) : diagram_(diagram) {}
  SectorDragSource(const SectorDragSource&) = delete;
  SectorDragSource& operator=(const SectorDragSource&) = delete;

  std::optional<DragFileInfo> dragFileInfoByPoint(QPointF point) const;
  bool getDragFileInfoByPoint(QPointF point, QString* filePath, bool* isRemovable) const;
  bool dragFromDiagramByPoint(QPointF point);
  void draggedImageEnded(Qt::DropAction operation);

 private:
  DraggedPathWatch& draggedPathWatch();
  void applyDraggedItemRemoved(const QByteArray& path);

  RadialController& diagram_;
  // The path of the removable item being dragged, taken at the drag's start.
  std::optional<QByteArray> draggedPath_;
  std::unique_ptr<DraggedPathWatch> draggedPathWatch_;
};
