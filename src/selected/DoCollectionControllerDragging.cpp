// The Selected list's drop entry points and its drag data.
#include <QMimeData>

#include "diagram/RadialController.h"
#include "foundation/PathListCodec.h"
#include "foundation/RateDialog.h"
#include "operations/FileSystemItemSelection.h"
#include "runtime/MainThread.h"
#include "scan/FileSystemItem.h"
#include "selected/DoCollectionController.h"

// A drop is accepted in one format. A type added here also needs a branch in the typed
// readSelectionFromPasteboard, which refuses every type but kDataType; without one, a drag would
// be welcomed and its drop then refused.
QStringList DoCollectionController::readablePasteboardTypes() const {
  return {QString::fromLatin1(PathListCodec::kDataType)};
}

QStringList DoCollectionController::writablePasteboardTypes() const {
  return {QString::fromLatin1(PathListCodec::kCollectedDataType), QString::fromLatin1(PathListCodec::kPlainTextType)};
}

// The diagram and the lists tell the list while they drag (isDragging), so
// a drag under way then comes from inside the application: that one moves.
Qt::DropAction DoCollectionController::dragOperation(const QMimeData& data) const {
  for (const QString& type : readablePasteboardTypes()) {
    if (data.hasFormat(type)) return isDragging_ ? Qt::MoveAction : Qt::CopyAction;
  }
  return Qt::IgnoreAction;
}

// Raises the highlight only for a drag that offers a readable format. An ignored drag leaves the
// flag as it was; draggingExited or performDragOperation lowers it.
Qt::DropAction DoCollectionController::draggingEntered(const QMimeData& data) {
  const Qt::DropAction answer = dragOperation(data);
  if (answer != Qt::IgnoreAction) mbHighLite_ = true;
  return answer;
}

void DoCollectionController::draggingExited() { mbHighLite_ = false; }

// Lowers the highlight whether or not the drop was taken, as Qt sends no leave event after a drop.
bool DoCollectionController::performDragOperation(const QMimeData& data) {
  const bool taken = readSelectionFromPasteboard(data);
  mbHighLite_ = false;
  return taken;
}

bool DoCollectionController::readSelectionFromPasteboard(const QMimeData& data) {
  for (const QString& type : readablePasteboardTypes()) {
    if (data.hasFormat(type) && readSelectionFromPasteboard(data, type)) return true;
  }
  return false;
}

// True means that at least one path passed the check, not that an entry was added: the add is
// still waiting in the event loop.
bool DoCollectionController::readSelectionFromPasteboard(const QMimeData& data, const QString& type) {
  if (type != QLatin1String(PathListCodec::kDataType)) return false;
  const QByteArray bytes = data.data(type);
  if (bytes.isEmpty()) return false;
  std::optional<std::vector<QByteArray>> paths = PathListCodec::read(bytes);
  if (!paths) return false;
  QList<QByteArray> dropped(paths->begin(), paths->end());
  // The filter's result only decides yes or no. If one of three paths passes, all three are still
  // handed to the add.
  if (itemsTakenByFilePaths(dropped).empty()) return false;
  // The drop must return before the add's alerts run modally; the add looks
  // the paths up again, as the tree may have changed meanwhile.
  MainThread::dispatchAsync([weak = weak_from_this(), dropped = std::move(dropped)] {
    // The weak pointer lets the list be destroyed before this runs; the drop is then discarded.
    if (const auto self = weak.lock()) self->addItemsByFilePaths(dropped);
  });
  return true;
}

bool DoCollectionController::writeFilePaths(const QList<QByteArray>& paths, QMimeData& data) const {
  return PathListCodec::writeToMimeData(data, QString::fromLatin1(PathListCodec::kCollectedDataType),
                                        std::vector<QByteArray>(paths.begin(), paths.end()));
}

// Without a radial controller there is no tree to search and the answer is empty. A path given
// twice yields its item twice.
std::vector<FileSystemItem*> DoCollectionController::itemsTakenByFilePaths(const QList<QByteArray>& paths) const {
  std::vector<FileSystemItem*> taken;
  const std::shared_ptr<RadialController> radial = pRadialController_.lock();
  if (!radial) return taken;
  const bool hiddenAllowed = RateDialog::allowRemovingHiddenFiles();
  for (const QByteArray& path : paths) {
    FileSystemItem* item = radial->getItemByFilePath(path);
    // The null test must come first, since the other tests dereference the item.
    if (!item || item->isVol() || item->isTopCollected() || !FileSystemItemSelection::isItemSelectable(*item)) continue;
    if (!hiddenAllowed && item->isTopHiddenFlag()) continue;
    taken.push_back(item);
  }
  return taken;
}
