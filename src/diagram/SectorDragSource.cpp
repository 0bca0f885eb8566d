#include "diagram/SectorDragSource.h"

#include <QFile>
#include <QMimeData>

#include "diagram/DiagramCollection.h"
#include "diagram/DiagramPasteboard.h"
#include "diagram/RadialController.h"
#include "scan/FileSystemItem.h"

std::optional<SectorDragSource::DragFileInfo> SectorDragSource::dragFileInfoByPoint(QPointF point) const {
  const DiagramRoot& root = diagram_.diagramRoot();
  if (!root || diagram_.isSelectedScanningRoot()) return std::nullopt;
  const FileSystemItem* item = diagram_.getItemByPoint(point).object.item();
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
  return DragFileInfo{path, !root->isMe(item), true};
}

bool SectorDragSource::getDragFileInfoByPoint(QPointF point, QString* filePath, bool* isRemovable) const {
  if (isRemovable) *isRemovable = false;
  const std::optional<DragFileInfo> info = dragFileInfoByPoint(point);
  if (!info) return false;
  if (filePath) *filePath = QFile::decodeName(info->text);
  if (isRemovable) *isRemovable = info->removable;
  return true;
}

bool SectorDragSource::dragFromDiagramByPoint(QPointF point) {
  const std::optional<DragFileInfo> info = dragFileInfoByPoint(point);
  RadialView* view = diagram_.view();
  if (!info || !view) return false;
  auto data = std::make_unique<QMimeData>();
  if (!DiagramPasteboard::writeFilePaths({info->text}, *data)) return false;
  if (info->isPlainPath) DiagramPasteboard::writeFileUrls({info->text}, *data);
  // A new drag ends the watch of the previous one, which could otherwise
  // apply its removal in the middle of this drag.
  draggedPathWatch().cancel();
  // The tree may change during the drag; the path is what the end checks.
  draggedPath_ = info->removable ? std::optional<QByteArray>(info->text) : std::nullopt;
  view->setDragRemovable(info->removable);
  // The drag runs until the drop; the controller, and so this part of it,
  // must outlive it.
  const std::shared_ptr<RadialController> keepAlive = diagram_.shared_from_this();
  view->dragFile(std::move(data), info->isPlainPath ? info->text : QByteArray());
  return true;
}

void SectorDragSource::draggedImageEnded(Qt::DropAction operation) {
  // File managers may report a move into the Trash as ignored, and trash
  // after the drop: the disk answers, not the operation.
  (void)operation;
  if (!draggedPath_) return;
  const QByteArray path = *std::exchange(draggedPath_, std::nullopt);
  draggedPathWatch().watch(path);
}

DraggedPathWatch& SectorDragSource::draggedPathWatch() {
  if (!draggedPathWatch_) {
    // Both calls reach this part, which owns the watch and so outlives
    // every call it makes.
    draggedPathWatch_ = std::make_unique<DraggedPathWatch>(
        [this](double seconds, std::function<void()> work) {
          diagram_.scheduleOnMainQueue(seconds, std::move(work));
        },
        [this](const QByteArray& path) { applyDraggedItemRemoved(path); });
  }
  return *draggedPathWatch_;
}

void SectorDragSource::applyDraggedItemRemoved(const QByteArray& path) {
  if (auto list = diagram_.collection()) list->cleanRemovedFilesFromCollection({path});
  if (diagram_.updateAllAfterRemovingFiles({path})) diagram_.startCutAnimation();
}
