#include "scan/CSWalkOperation.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "files/FileIdentity.h"
#include "files/FileMoment.h"
#include "foundation/ThreadJoin.h"
#include "runtime/MainThread.h"
#include "scan/BiggestFilesController.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/PurgeableSpaceGetOperation.h"
#include "scan/SpecialSystemItem.h"
#include "scan/TWalker.h"
#include "scan/TWalkerSkipList.h"
#include "scan/VolumeSystemItem.h"
#include "scan/WalkContext.h"

namespace {

// Puts the children of `folders` in size order (and trims their arrays), on
// as many threads as a walk has walkers. The main thread waits for them, so
// no one else sees the tree meanwhile; each folder is sorted by one thread,
// reading only its children's totals, which are final.
void sortFoldersOnThreads(const std::vector<FolderSystemItem*>& folders) {
  std::atomic<size_t> next{0};
  auto sortSome = [&folders, &next] {
    constexpr size_t kFoldersPerTake = 256;
    for (;;) {
      const size_t first = next.fetch_add(kFoldersPerTake);
      if (first >= folders.size()) return;
      const size_t last = std::min(folders.size(), first + kFoldersPerTake);
      for (size_t index = first; index < last; ++index) folders[index]->sortOwnChildrenBySize();
    }
  };
  std::vector<std::thread> helpers;
  if (folders.size() > 1024) {
    for (int helper = 1; helper < WalkContext::kWalkers; ++helper) helpers.emplace_back(sortSome);
  }
  sortSome();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

CSWalkOperation::CSWalkOperation(std::shared_ptr<ItemTree> tree, FolderSystemItem* root, CModel* parent)
    : tree_(std::move(tree)), resultroot_(root), mparent_(parent), startPath_(root->fullPath()), totals_(root) {
  // Taken before anything is read, on the thread that reads it later:
  // whatever is made from then on is not what this scan read.
  tree_->setScanBegan(FileMoment::nextTick());
  if (root->isVol()) purgeableGetOperation_ = std::make_unique<PurgeableSpaceGetOperation>(startPath_);
}

CSWalkOperation::~CSWalkOperation() {
  if (!thread_.joinable()) return;
  cancelWalking();
  ThreadJoin::joinOrDetachOnItself(thread_);
}

void CSWalkOperation::setPurgeableProvider(std::shared_ptr<PurgeableSpaceProvider> provider) {
  if (resultroot_->isVol()) purgeableGetOperation_ = std::make_unique<PurgeableSpaceGetOperation>(startPath_, provider);
}

void CSWalkOperation::start() {
  thread_ = std::thread([this] { main(); });
}

void CSWalkOperation::cancelWalking() {
  mbWasCancelled_ = true;
  std::lock_guard lock(threadsMutex_);
  if (context_) context_->cancel();
}

void CSWalkOperation::detachModel() {
  mparent_ = nullptr;
  cancelWalking();
  ThreadJoin::joinOrDetachOnItself(thread_);
}

void CSWalkOperation::waitForThreads() {
  std::unique_lock lock(threadsMutex_);
  threadsEnded_.wait(lock, [this] { return threadsDone_; });
}

void CSWalkOperation::main() {
  if (predecessor_) {
    predecessor_->waitForThreads();
    predecessor_.reset();
  }
  if (purgeableGetOperation_) purgeableGetOperation_->performWithCompletion();
  mthscanStack();
  int64_t purgeable = purgeableGetOperation_ ? static_cast<int64_t>(purgeableGetOperation_->purgeableSpaceValue()) : -1;
  // Everything the walkers made is attached, sorted and accounted for on the
  // main thread, after every batch they handed over.
  MainThread::dispatchAsync([walk = shared_from_this(), purgeable] { walk->close(purgeable); });
  {
    std::lock_guard lock(threadsMutex_);
    threadsDone_ = true;
  }
  threadsEnded_.notify_all();
}

void CSWalkOperation::mthscanStack() {
  {
    // A cancel may come at any moment: it finds either no walkers yet or
    // all four fully made.
    std::lock_guard lock(threadsMutex_);
    context_ = std::make_unique<WalkContext>(TWalkerSkipList());
    context_->setScanBegan(tree_->scanBegan());
    for (int id = 0; id < WalkContext::kWalkers; ++id) {
      auto walker = std::make_unique<TWalker>(id, *context_, *this, tree_->newArena());
      walker->setSize4Update(mnOcSize_ / 3600);
      walker->start();
      wlkrs_.push_back(std::move(walker));
    }
    if (mbWasCancelled_) context_->cancel();
  }
  FolderTask task(context_->scratch());
  task.node = resultroot_;
  task.path.assign(startPath_.constData(), static_cast<size_t>(startPath_.size()));
  task.startFolder = true;
  // A start folder given as a link is the folder it leads to.
  const std::optional<FileIdentity> start = FileIdentity::ofTarget(startPath_);
  task.device = start ? start->device : 0;
  if (start) {
    tree_->setScannedDevice(start->device);
    resultroot_->setScannedInode(start->inode);
  }
  context_->tryDispatch(task, -1, true);
  context_->waitUntilIdleOrCancelled();
  for (auto& walker : wlkrs_) walker->finalizeWork();
}

namespace {

int64_t steadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CSWalkOperation::requestAttach() {
  if (steadyNowNs() < nextAttachNs_.load(std::memory_order_relaxed)) return;  // a later hand-over asks again
  if (attachQueued_.exchange(true)) return;  // the call on its way takes this too
  // Only the walk's owners keep it alive: a walker never holds it, so it
  // can never be the one to destroy the walk (and join itself).
  MainThread::dispatchAsync([walk = weak_from_this()] {
    if (const auto alive = walk.lock()) alive->attachDue();
  });
}

void CSWalkOperation::attachDue() {
  nextAttachNs_ = steadyNowNs() + std::chrono::duration_cast<std::chrono::nanoseconds>(attachInterval_).count();
  attachQueued_ = false;
  if (ended_) return;
  attachAll(true);
}

void CSWalkOperation::attachAll(bool offerToTable) {
  BiggestFilesController* controller = bigController_.get();
  int64_t threshold = controller ? controller->getPorogforScan() : 0;
  bool changed = false;
  for (auto& walker : wlkrs_) changed |= walker->attachPending(controller, threshold);
  if (controller) {
    // Packages may have grown: offered again, in case they are listed.
    for (FolderSystemItem* package : allPackagesArray_) {
      if (package->gettotalsize() >= threshold) changed |= controller->tryAddtoScanArray(package, &threshold, true);
    }
  }
  postProgress(false);
  if (offerToTable && changed && controller) controller->tryUpdateTableByScanning();
}

void CSWalkOperation::sortUnsortedFolders() {
  // Folders of files alone were put in order by their walkers.
  std::vector<FolderSystemItem*> folders;
  folders.swap(allFolders_);
  folders.push_back(resultroot_);
  std::erase_if(folders, [](const FolderSystemItem* folder) {
    return folder->isSorted() || !folder->childrenArray().exists();
  });
  sortFoldersOnThreads(folders);
}

// Every node the walkers made is attached by now, so each multiply linked
// file's blocks can go to the link the walk picked, growing the totals as an
// attach does. A folder of files its walker put in order is ordered again,
// and what grew is offered again to the biggest-files list (a file may be
// listed already, without its blocks). The tree keeps the files and their
// links, for the edits that follow file operations.
void CSWalkOperation::giveLinkedFilesTheirBlocks() {
  if (!context_) return;
  BiggestFilesController* controller = bigController_.get();
  int64_t threshold = controller ? controller->getPorogforScan() : 0;
  context_->hardLinks().forEachHolder([&](const HardLinkSet::LinkedFile& file) {
    const HardLinkSet::Holder holder = file.holder;
    const int64_t bytes = file.bytes;
    if (bytes <= 0) return;
    tree_->hardLinkedFiles().addScanned(
        FileIdentity{static_cast<dev_t>(file.device), static_cast<ino_t>(file.inode)}, bytes,
        holder.package ? nullptr : holder.node, file.nodes);
    if (holder.package) {
      auto* package = static_cast<FolderSystemItem*>(holder.node);
      package->addOwnSize(bytes);
      totals_.addOwnSize(package, bytes);
    } else {
      holder.node->takeLinkedFileBlocks(bytes);
      totals_.addFiles(holder.node->getParent(), bytes, bytes);
    }
    if (FolderSystemItem* parent = holder.node->getParent()) parent->setSorted(false);
    if (controller && holder.node->gettotalsize() >= threshold) {
      controller->tryAddtoScanArray(holder.node, &threshold, true);
    }
  });
}

void CSWalkOperation::tryUpdateProgress2(TWalker* walker) { postProgress(walker == nullptr); }

void CSWalkOperation::postProgress(bool recompute) {
  nprogress_ = recompute ? resultroot_->calctotalsizeex() : resultroot_->gettotalsize();
  if (mparent_) mparent_->updateprogress(*this);
  mnprevProgress_ = nprogress_;
}

bool CSWalkOperation::isHomeTrash(std::string_view folderPath, std::string_view name) const {
  if (name != "Trash" || homeTrashPath_.isEmpty()) return false;
  std::string_view trash(homeTrashPath_.constData(), static_cast<size_t>(homeTrashPath_.size()));
  return trash.size() == folderPath.size() + 1 + name.size() && trash.substr(0, folderPath.size()) == folderPath &&
         trash[folderPath.size()] == '/' && trash.substr(folderPath.size() + 1) == name;
}

void CSWalkOperation::close(int64_t purgeable) {
  ThreadJoin::joinOrDetachOnItself(thread_);
  const bool cancelled = isCancelled();
  // The totals were kept as each batch was attached: they are final once
  // the last batches are in, and the folders can be put in order.
  attachAll(!cancelled);
  giveLinkedFilesTheirBlocks();
  sortUnsortedFolders();
  for (auto& walker : wlkrs_) {
    const auto& denied = walker->getFoldersWithDenied();
    mpFoldersWithDeniedItems_.insert(mpFoldersWithDeniedItems_.end(), denied.begin(), denied.end());
  }
  if (!cancelled) {
    // Only pseudo-entries change a volume root's levels after the last
    // attach: the full recomputation runs only then.
    const int64_t counted = resultroot_->gettotalsize();
    processFoldersWithDenied(purgeable);
    postProgress(resultroot_->gettotalsize() != counted);
    if (bigController_) bigController_->tryUpdateTableByScanning();
  } else if (resultroot_->isVol()) {
    // Sized once, after the last attach, so the root never exceeds what
    // the volume holds: purgeable P, unscanned what P leaves of the gap.
    const int64_t gap = resultroot_->getOccSize() - resultroot_->gettotalsize();
    const int64_t counted = createPurgeableDiskSpaceItemIfPossible(purgeable);
    addUnscannedItem(gap - counted);
    resultroot_->calctotalsizeex();
  }
  wlkrs_.clear();
  {
    std::lock_guard lock(threadsMutex_);
    context_.reset();
  }
  // The walkers' batches, stacks and hard-link records are gone, and their
  // arenas make no more nodes: what they held unused goes back to the system
  // rather than stay with the process after the walk.
  tree_->releaseUnusedThreadRoom();
  malloc_trim(0);
  ended_ = true;
  if (!mparent_) return;
  if (cancelled) {
    mparent_->walkcanceled(*this);
  } else {
    mparent_->walkfinished(*this);
  }
}

void CSWalkOperation::processFoldersWithDenied(int64_t purgeable) {
  if (!resultroot_->isVol()) return;
  const int64_t gap = resultroot_->getOccSize() - resultroot_->gettotalsize();
  if (gap < 1) return;
  const int64_t counted = createPurgeableDiskSpaceItemIfPossible(purgeable);
  const int64_t rest = gap - counted;
  if (rest < 1) return;
  auto type = SpecialSystemItemType::inaccessible;
  SpecialSystemItem::initWithType(tree_->mainArena(), type, resultroot_, SpecialSystemItem::descriptionFor(type), rest);
  resultroot_->increaseTotalSize(rest);
}

int64_t CSWalkOperation::createPurgeableDiskSpaceItemIfPossible(int64_t purgeable) {
  // No measurement, or nothing purgeable (always so on Linux): no entry.
  if (!purgeableGetOperation_ || purgeable <= 0) return 0;
  auto type = SpecialSystemItemType::purgeable;
  auto* item = SpecialSystemItem::initWithType(tree_->mainArena(), type, resultroot_,
                                               SpecialSystemItem::descriptionFor(type), purgeable);
  resultroot_->increaseTotalSize(item->gettotalsize());
  return purgeable;
}

void CSWalkOperation::addUnscannedItem(int64_t gap) {
  if (gap < 1) return;
  auto type = SpecialSystemItemType::unscanned;
  SpecialSystemItem::initWithType(tree_->mainArena(), type, resultroot_, SpecialSystemItem::descriptionFor(type), gap);
  resultroot_->increaseTotalSize(gap);
}
