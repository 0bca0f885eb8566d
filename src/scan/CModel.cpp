/*
 * Builds a fresh item tree for each scan, runs a walk that fills it from other threads, and turns
 * the walk's callbacks into notifications. The start path drives the rest: the root is made from
 * it, and setting or clearing it switches the scanning flag and tells the observer. Model and walk
 * share ownership of the tree, while the walk points back at the model with a raw pointer.
 */
#include "scan/CModel.h"

#include <QFile>
#include <QVariant>

#include "foundation/PathsGenerator.h"
#include "foundation/SimpleObservableBoolean.h"
#include "runtime/NotificationCenter.h"
#include "runtime/PathBytes.h"
#include "scan/CSWalkOperation.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/ScanningInfoObserver.h"
#include "scan/VolumeItem.h"
#include "scan/VolumeSystemItem.h"

CModel::CModel() : CModel(std::weak_ptr<ScanningInfoObserver>()) {}

CModel::CModel(std::weak_ptr<ScanningInfoObserver> observer)
    : observer_(std::move(observer)),
      attachInterval_(CSWalkOperation::kDefaultAttachInterval),
      ownScanning_(std::make_shared<SimpleObservableBoolean>(false)) {}

CModel::~CModel() {
  // Comes first because the walk holds a raw pointer to this model: detaching nulls it, cancels
  // and joins the thread, so a close still queued for this walk finds no model to call.
  if (walk_) walk_->detachModel();
  walk_.reset();
  startPath_.reset();
  tree_.reset();
}

FolderSystemItem* CModel::StartWalkWithPath(const QString& path, uint64_t ocSize,
                                            std::shared_ptr<BiggestFilesController> bigController) {
  return StartWalkWithPath(QFile::encodeName(path), ocSize, std::move(bigController));
}

FolderSystemItem* CModel::StartWalkWithPath(const QByteArray& path, uint64_t ocSize,
                                            std::shared_ptr<BiggestFilesController> bigController) {
  // Must precede setStartPath: stopping clears the start path, which initRootItem then
  // dereferences.
  StopWalking();
  setStartPath(path);
  initRootItem();
  auto walk = std::make_shared<CSWalkOperation>(tree_, tree_->root(), this);
  walk->setBigController(std::move(bigController));
  walk->setOcSize(ocSize);
  walk->setAttachInterval(attachInterval_);
  if (purgeable_) walk->setPurgeableProvider(purgeable_);
  walk->setHomeTrashPath(QFile::encodeName(PathsGenerator::GetInstance().buildTrashDirectory()));
  // A walk just cancelled has yet to close on the main thread; the new one holds it and waits for
  // its threads before reading anything.
  if (walk_ && !walk_->hasEnded()) walk->setPredecessor(walk_);
  walk_ = walk;
  // Last, since the new thread reads the settings made above.
  walk->start();
  return tree_->root();
}

// The start path is cleared at once, but the walk stays unended until its close runs; a second
// call in between returns false.
bool CModel::StopWalking() {
  if (!walk_ || walk_->hasEnded() || walk_->isCancelled()) return false;
  walk_->cancelWalking();
  setStartPath(std::nullopt);
  return true;
}

void CModel::initRootItem() {
  tree_ = ItemTree::create();
  const QByteArray& path = *startPath_;
  std::string_view bytes(path.constData(), static_cast<size_t>(path.size()));
  FolderSystemItem* root;
  // A lookup that was set replaces the sidebar's list entirely; its miss gives a plain folder
  // root.
  if (auto volume = volumeLookup_ ? volumeLookup_(path) : listedVolumeAt(path)) {
    auto* volumeRoot = VolumeSystemItem::initWithPath(tree_->mainArena(), bytes, volume->capacity, volume->freeSize);
    if (volume->available) volumeRoot->setVolAvailableSize(*volume->available);
    root = volumeRoot;
  } else {
    // A last component of ".cache" yields "." and is hidden; an empty one yields an empty view,
    // not an exception.
    const bool hidden = PathBytes::lastComponent(bytes).substr(0, 1) == ".";
    root = FolderSystemItem::initWithPathSizeNoParent(tree_->mainArena(), bytes, nullptr, 0, 0, hidden, false);
  }
  tree_->setRoot(root);
}

std::optional<MountedVolumeRecord> CModel::listedVolumeAt(const QByteArray& path) const {
  const std::shared_ptr<VolumeItem> volume = volumes_.getVolumeItemWithPath(path);
  if (!volume) return std::nullopt;
  return MountedVolumeRecord{volume->getsize(), volume->getfsize(), volume->availableSize()};
}

FolderSystemItem* CModel::getRootItem() const { return tree_ ? tree_->root() : nullptr; }

// Drops only the model's share; a walk keeps its own, so the nodes it works on stay alive.
void CModel::ClearResultsTree() { tree_.reset(); }

void CModel::setStartPath(const std::optional<QByteArray>& path) {
  if (path == startPath_) return;
  startPath_ = path;
  // Kept in step even with an observer present, so isScanning can fall back on it once the
  // observer is gone.
  ownScanning_->setValue(path.has_value());
  if (auto observer = observer_.lock()) observer->setScanningPath(path);
}

std::shared_ptr<ObservableBoolean> CModel::isScanning() const {
  if (auto observer = observer_.lock()) return observer->isScanning();
  return ownScanning_;
}

// Empty until the current walk closes, as the walk gathers the list there.
std::vector<QByteArray> CModel::foldersWithDenied() const {
  return walk_ ? walk_->foldersWithDenied() : std::vector<QByteArray>();
}

void CModel::updateprogress(const CSWalkOperation& walk) {
  NotificationCenter::defaultCenter().post(QStringLiteral("HLUpdateProgressNotification"),
                                           QVariant::fromValue<qint64>(walk.getcountedsize()));
}

void CModel::walkfinished(const CSWalkOperation&) {
  NotificationCenter::defaultCenter().post(QStringLiteral("FinishWalkingVolume"),
                                           QVariant::fromValue(static_cast<void*>(this)));
}

// After a restart this comes from the replaced walk, when walk_ is already the new one.
void CModel::walkcanceled(const CSWalkOperation&) {
  NotificationCenter::defaultCenter().post(QStringLiteral("WalkingVolumeCanceled"),
                                           QVariant::fromValue(static_cast<void*>(this)));
}
