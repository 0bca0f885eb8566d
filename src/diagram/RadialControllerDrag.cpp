#include <QFile>
#include <QMimeData>

#include "diagram/DiagramCollection.h"
#include "diagram/DiagramPasteboard.h"
#include "diagram/RadialController.h"
#include "scan/FileSystemItem.h"

// Dragging a sector out of the diagram: onto the Selected list (which reads
// the application's own type), onto anything that takes text or files, or
// onto the Trash. A drop never makes the application remove anything; what
// a file manager took away is found by looking at the disk afterwards.

std::optional<RadialController::DragFileInfo> RadialController::dragFileInfoByPoint(QPointF point) const {
  if (!root_ || isSelectedScanningRoot()) return std::nullopt;
  const FileSystemItem* item = getItemByPoint(point).object.item();
  if (!item) return std::nullopt;
  const QByteArray path = item->getFullPath();
  if (item->isHidden()) return DragFileInfo{"Hidden items at " + path};
  if (item->isTopHiddenFlag()) return DragFileInfo{"Hidden item " + path};
  if (item->isTopTrashFlag()) return DragFileInfo{"Trash item " + path};
  if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) {
    const QByteArray description = item->getDesc().toUtf8();
    if (description.isEmpty()) return std::nullopt;
    return DragFileInfo{description};
  }
  return DragFileInfo{path, !root_->isMe(item), true};
}

bool RadialController::getDragFileInfoByPoint(QPointF point, QString* filePath, bool* isRemovable) const {
  if (isRemovable) *isRemovable = false;
  const std::optional<DragFileInfo> info = dragFileInfoByPoint(point);
  if (!info) return false;
  if (filePath) *filePath = QFile::decodeName(info->text);
  if (isRemovable) *isRemovable = info->removable;
  return true;
}

bool RadialController::dragFromDiagramByPoint(QPointF point) {
  const std::optional<DragFileInfo> info = dragFileInfoByPoint(point);
  if (!info || !view_) return false;
  auto data = std::make_unique<QMimeData>();
  if (!DiagramPasteboard::writeFilePaths({info->text}, *data)) return false;
  if (info->isPlainPath) DiagramPasteboard::writeFileUrls({info->text}, *data);
  // A new drag ends the watch of the previous one, which could otherwise
  // apply its removal in the middle of this drag.
  draggedPathWatch().cancel();
  // The tree may change during the drag; the path is what the end checks.
  draggedPath_ = info->removable ? std::optional<QByteArray>(info->text) : std::nullopt;
  view_->setDragRemovable(info->removable);
  // The drag runs until the drop; the controller must outlive it.
  const std::shared_ptr<RadialController> keepAlive = shared_from_this();
  view_->dragFile(std::move(data), info->isPlainPath ? info->text : QByteArray());
  return true;
}

void RadialController::draggedImageEnded(Qt::DropAction operation) {
  // File managers may report a move into the Trash as ignored, and trash
  // after the drop: the disk answers, not the operation.
  (void)operation;
  if (!draggedPath_) return;
  const QByteArray path = *std::exchange(draggedPath_, std::nullopt);
  draggedPathWatch().watch(path);
}

void RadialController::setUpDragSource() { setDragSource(weak_from_this()); }

DraggedPathWatch& RadialController::draggedPathWatch() {
  if (!draggedPathWatch_) {
    // Both calls reach the controller, which owns the watch and so outlives
    // every call it makes.
    draggedPathWatch_ = std::make_unique<DraggedPathWatch>(
        [this](double seconds, std::function<void()> work) { scheduleOnMainQueue(seconds, std::move(work)); },
        [this](const QByteArray& path) { applyDraggedItemRemoved(path); });
  }
  return *draggedPathWatch_;
}

void RadialController::applyDraggedItemRemoved(const QByteArray& path) {
  if (auto list = collection()) list->cleanRemovedFilesFromCollection({path});
  if (updateAllAfterRemovingFiles({path})) startCutAnimation();
}
