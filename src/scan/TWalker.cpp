#include "scan/TWalker.h"

#include <dirent.h>
#include <errno.h>
#include <sys/sysmacros.h>

#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "foundation/ThreadJoin.h"
#include "scan/BiggestFilesController.h"
#include "scan/CSWalkOperation.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScanTotals.h"
#include "scan/WalkContext.h"

namespace {

constexpr unsigned kEntryMask =
    STATX_TYPE | STATX_MODE | STATX_INO | STATX_NLINK | STATX_SIZE | STATX_BLOCKS | STATX_CTIME;

bool isDeniedError(int error) { return error == EACCES || error == EPERM; }

}  // namespace

bool TWalker::isPackageName(std::string_view) {
  // Nothing on Linux makes a folder one leaf: whatever its name ends in
  // (".app", ".bundle", ".fs" ...), its files are the user's to browse,
  // list among the biggest and remove one by one.
  return false;
}

TWalker::TWalker(int id, WalkContext& context, CSWalkOperation& progressor, ItemArena& arena)
    : nID_(id),
      context_(context),
      progressor_(progressor),
      arena_(arena),
      mstack_(context.scratch()),
      current_(context.scratch()),
      listing_(context.scratch()),
      linkPath_(context.scratch()),
      pending_(context.scratch()) {
  context_.setWalker(id, this);
}

TWalker::~TWalker() {
  if (!thread_.joinable()) return;
  cancelTwalker();
  ThreadJoin::joinOrDetachOnItself(thread_);
}

void TWalker::start() {
  thread_ = std::thread([this] { main(); });
}

bool TWalker::isCancelled() const { return BCancelled_.load(std::memory_order_relaxed) || context_.isCancelled(); }

bool TWalker::offer(FolderTask& task, bool waitForSlot) {
  std::unique_lock lock(slotMutex_, std::defer_lock);
  if (waitForSlot) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return false;
  }
  if (!idle_ || scanTask_ || !bWORKing_ || isCancelled()) return false;
  scanTask_ = std::move(task);
  idle_ = false;
  context_.addBusy();
  lock.unlock();
  slotWake_.notify_one();
  return true;
}

bool TWalker::tryDispacthWorkPath(FolderTask& task, bool bAddFolderManually) {
  return context_.tryDispatch(task, nID_, bAddFolderManually);
}

void TWalker::main() {
  std::unique_lock lock(slotMutex_);
  for (;;) {
    slotWake_.wait(lock, [this] { return scanTask_.has_value() || !bWORKing_ || isCancelled(); });
    if (isCancelled()) {
      if (scanTask_) {
        // Handed over but never started: nobody else will count it down.
        scanTask_.reset();
        context_.releaseBusy();
      }
      break;
    }
    if (scanTask_) {
      FolderTask task = std::move(*scanTask_);
      scanTask_.reset();
      lock.unlock();
      iterateFolderStack(std::move(task));
      lock.lock();
      idle_ = true;
      context_.releaseBusy();
      continue;
    }
    if (!bWORKing_) break;
  }
  idle_ = false;
  lock.unlock();
  mstack_.clear();
  handOverBatch();
  mbMainFinished_ = true;
}

void TWalker::finalizeWork() {
  {
    std::lock_guard lock(slotMutex_);
    bWORKing_ = false;
  }
  slotWake_.notify_one();
  ThreadJoin::joinOrDetachOnItself(thread_);
}

void TWalker::cancelTwalker() {
  {
    std::lock_guard lock(slotMutex_);
    BCancelled_ = true;
  }
  slotWake_.notify_one();
}

void TWalker::iterateFolderStack(FolderTask first) {
  runningSum_ = 0;
  sumAtLastPost_ = 0;
  entriesSincePost_ = 0;
  mstack_.push_back(std::move(first));
  while (!mstack_.empty()) {
    if (isCancelled()) {
      mstack_.clear();
      return;
    }
    FolderTask folder = std::move(mstack_.back());
    mstack_.pop_back();
    readFolder(folder);
    giveAwayPending();
  }
}

void TWalker::giveAwayPending() {
  // The folders nearest the start were found first and usually hold the
  // most below them: an idle walker gets one of those, so that hand-offs
  // stay few and each carries a large part of the tree. The newest stays
  // here, read next while its parent's entries are still cached.
  size_t given = 0;
  while (mstack_.size() - given > 1 && context_.busyCount() < WalkContext::kWalkers &&
         tryDispacthWorkPath(mstack_[given], false)) {
    ++given;
  }
  if (given > 0) mstack_.erase(mstack_.begin(), mstack_.begin() + static_cast<std::ptrdiff_t>(given));
}

void TWalker::readFolder(FolderTask& folder) {
  folderMarks_ = 0;
  // The start folder is read where it leads when it is given as a link;
  // links met inside the walk are never followed.
  const auto finalLink =
      folder.startFolder ? DirectoryReader::FinalLink::followed : DirectoryReader::FinalLink::notFollowed;
  int fd = folder.parent ? DirectoryReader::openFolderAt(folder.parent->fd(), folder.name())
                         : DirectoryReader::openFolderPath(folder.path, finalLink);
  folder.parent.reset();
  if (fd < 0) {
    markFolder(folder, isDeniedError(-fd) ? WalkerBatch::Mark::denied : WalkerBatch::Mark::partlyRead, -fd,
               "cannot open folder");
    return;
  }
  if (folder.startFolder) addStartFolderBlocks(folder, fd);
  auto handle = std::allocate_shared<FolderHandle>(std::pmr::polymorphic_allocator<FolderHandle>(context_.scratch()),
                                                   fd, context_.openFolders());
  listing_.clear();
  listingHasFolders_ = false;
  listingFileBytes_ = 0;
  listingLargestFile_ = -1;
  readEntries(folder, handle);
  // Even a walk cancelled halfway attaches what it made.
  if (!folder.inPackage) handOverListing(folder.node);
}

void TWalker::readEntries(FolderTask& folder, const std::shared_ptr<FolderHandle>& handle) {
  // Sub-folders open relative to this one while few folders are held open;
  // past that they open by path.
  const bool share = context_.openFolders().load() <= WalkContext::kOpenFolderBudget;
  reader_.begin(handle->fd());
  DirectoryReader::Entry entry;
  while (reader_.next(entry)) {
    if (isCancelled()) return;
    int64_t size = processEntry(folder, share ? handle : nullptr, handle->fd(), entry);
    bytes_ += static_cast<uint64_t>(size);
    runningSum_ += size;
    ++found_;
    ++entriesSincePost_;
    if (reader_.bufferExhausted() && !isCancelled()) maybePostProgress();
  }
  if (reader_.error() != 0) {
    markFolder(folder, WalkerBatch::Mark::partlyRead, reader_.error(), "cannot read folder to its end");
  }
}

void TWalker::handOverListing(FolderSystemItem* folder) {
  if (listing_.empty()) return;
  // Files have their final sizes already: a folder of files alone is put in
  // order here, on this thread, rather than at the walk's end on the main
  // one (which orders it again if a multiply linked file in it receives its
  // blocks then). The nodes are still this walker's alone.
  const bool sorted = !listingHasFolders_;
  if (sorted) std::stable_sort(listing_.begin(), listing_.end(), FolderSystemItem::comesBefore);
  FileSystemItem** children = arena_.allocatePointers(listing_.size());
  std::copy(listing_.begin(), listing_.end(), children);
  current_.listings.push_back({folder, children, static_cast<uint32_t>(listing_.size()), listingFileBytes_,
                               listingLargestFile_, sorted});
  listing_.clear();
}

int64_t TWalker::processEntry(FolderTask& folder, const std::shared_ptr<FolderHandle>& shared, int fd,
                              const DirectoryReader::Entry& entry) {
  if (context_.skipList().isInExcludeListName(entry.name, folder.path)) return 0;
  // Links, fifos, sockets and devices add nothing and need no details:
  // only that the scan read them there.
  if (entry.type != DT_REG && entry.type != DT_DIR && entry.type != DT_UNKNOWN) {
    recordUnlisted(folder, entry.inode);
    return 0;
  }
  DirectoryReader::Status info{};
  int error = DirectoryReader::statEntry(fd, entry.name.data(), kEntryMask, info);
  if (error == ENOENT) return 0;  // removed since the folder was listed
  if (error != 0) {
    markFolder(folder, isDeniedError(error) ? WalkerBatch::Mark::denied : WalkerBatch::Mark::partlyRead, error,
               "cannot read the details of entries in");
    return 0;
  }
  if (S_ISDIR(info.stx_mode)) return processSubfolder(folder, shared, entry, info);
  if (S_ISREG(info.stx_mode)) return processFile(folder, entry, info);
  recordUnlisted(folder, info.stx_ino);
  return 0;
}

void TWalker::recordUnlisted(const FolderTask& folder, uint64_t inode) {
  if (!folder.inPackage && folder.node) current_.unlisted.emplace_back(folder.node, inode);
}

int64_t TWalker::processSubfolder(FolderTask& folder, const std::shared_ptr<FolderHandle>& shared,
                                  const DirectoryReader::Entry& entry, const DirectoryReader::Status& info) {
  const bool mountRoot = (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                         (info.stx_attributes & STATX_ATTR_MOUNT_ROOT);
  const dev_t device = makedev(info.stx_dev_major, info.stx_dev_minor);
  if (mountRoot || device != folder.device) return 0;  // another file system: not entered
  // A folder's own blocks count in its total (inside a package, in the
  // package's), as du counts them.
  const int64_t blocks = static_cast<int64_t>(info.stx_blocks) * 512;

  const std::string_view name = entry.name;
  FolderTask child(context_.scratch());
  child.node = folder.node;  // inside a package, the package stands for its folders
  child.inPackage = folder.inPackage;
  if (!folder.inPackage) {
    const bool package = isPackageName(name);
    const bool hidden = name.front() == '.';
    FolderSystemItem* node =
        FolderSystemItem::initWithPathSizeNoParent(arena_, name, folder.node, 0, package, 0, hidden, false);
    node->setScannedInode(info.stx_ino);
    if (context_.changedSinceScanBegan(info)) current_.changedFolders.push_back(node);
    if (progressor_.isHomeTrash(folder.path, name)) node->setTrashFlag(true);
    if (package) {
      // Counted with the package's contents, which may reach the main
      // thread before the package itself does.
      current_.packages.push_back(node);
      addToPackage(node, blocks);
    } else {
      node->addOwnSize(blocks);  // added to the totals when the node is attached
      current_.folders.push_back(node);
    }
    listing_.push_back(node);
    listingHasFolders_ = true;
    child.node = node;
    child.inPackage = package;
  } else {
    addToPackage(folder.node, blocks);
  }
  child.path.reserve(folder.path.size() + name.size() + 1);
  child.path = folder.path;
  if (child.path.empty() || child.path.back() != '/') child.path.push_back('/');
  child.nameOffset = child.path.size();
  child.path.append(name);
  child.parent = shared;
  child.device = device;
  mstack_.push_back(std::move(child));
  return blocks;
}

void TWalker::addStartFolderBlocks(const FolderTask& folder, int fd) {
  DirectoryReader::Status info{};
  if (DirectoryReader::statOpen(fd, STATX_BLOCKS | STATX_CTIME, info) != 0) return;
  if (context_.changedSinceScanBegan(info)) current_.changedFolders.push_back(folder.node);
  // The start folder's node is in the tree already: the main thread adds them.
  current_.ownSizes.emplace_back(folder.node, static_cast<int64_t>(info.stx_blocks) * 512);
}

void TWalker::addToPackage(FolderSystemItem* package, int64_t bytes) {
  if (bytes <= 0) return;
  if (!current_.packageContents.empty() && current_.packageContents.back().first == package) {
    current_.packageContents.back().second += bytes;
  } else {
    current_.packageContents.emplace_back(package, bytes);
  }
}

int64_t TWalker::processFile(FolderTask& folder, const DirectoryReader::Entry& entry,
                             const DirectoryReader::Status& info) {
  const int64_t blocks = static_cast<int64_t>(info.stx_blocks) * 512;
  // A file with several links counts once, at the link the walk picks when
  // it ends (see HardLinkSet); until then none of its links holds anything.
  const bool linked = info.stx_nlink > 1;
  const int64_t allocated = linked ? 0 : blocks;
  if (folder.inPackage) {
    if (linked) recordLink(folder, entry, info, {folder.node, true}, blocks);
    addToPackage(folder.node, allocated);
    return allocated;
  }
  const bool hidden = entry.name.front() == '.';
  // No Linux file lives in the cloud: a file allocated far below its length
  // is sparse (a disk image, say), an ordinary file that can be removed.
  constexpr bool kCloudStored = false;
  FileSystemItem* node =
      FileSystemItem::initWithPathSizeNoParent(arena_, entry.name, folder.node, allocated, 0, hidden, kCloudStored);
  node->setScannedInode(info.stx_ino);
  if (linked) recordLink(folder, entry, info, {node, false}, blocks);
  listing_.push_back(node);
  listingFileBytes_ += allocated;
  listingLargestFile_ = std::max(listingLargestFile_, allocated);
  return allocated;
}

void TWalker::recordLink(const FolderTask& folder, const DirectoryReader::Entry& entry,
                         const DirectoryReader::Status& info, HardLinkSet::Holder holder, int64_t bytes) {
  linkPath_.assign(folder.path);
  if (linkPath_.empty() || linkPath_.back() != '/') linkPath_.push_back('/');
  linkPath_.append(entry.name);
  const uint64_t device = makedev(info.stx_dev_major, info.stx_dev_minor);
  context_.hardLinks().addLink(device, info.stx_ino, linkPath_, holder, bytes);
}

void TWalker::markFolder(FolderTask& folder, WalkerBatch::Mark mark, int error, const char* what) {
  const auto bit = static_cast<uint8_t>(1u << static_cast<int>(mark));
  if (folderMarks_ & bit) return;  // once per folder
  folderMarks_ |= bit;
  current_.marks.emplace_back(folder.node, mark);
  if (mark == WalkerBatch::Mark::denied) {
    foldersWithDeniedItems_.emplace_back(folder.path.data(), static_cast<qsizetype>(folder.path.size()));
  } else {
    qWarning("scan: %s %s: %s", what, folder.path.c_str(), std::strerror(error));
  }
}

void TWalker::maybePostProgress() {
  bool post;
  if (mnSize4Update_ > 0) {
    post = runningSum_ > static_cast<int64_t>(mnSize4Update_) + sumAtLastPost_;
  } else {
    post = entriesSincePost_ >= 301 && static_cast<double>(runningSum_) * 1.1 > static_cast<double>(sumAtLastPost_);
  }
  if (!post) return;
  handOverBatch();
  entriesSincePost_ = 0;
  sumAtLastPost_ = runningSum_;
  progressor_.requestAttach();
}

void TWalker::handOverBatch() {
  if (current_.empty()) return;
  std::lock_guard lock(pendingMutex_);
  pending_.push_back(std::move(current_));
  current_ = WalkerBatch(context_.scratch());
}

bool TWalker::attachPending(BiggestFilesController* controller, int64_t& threshold) {
  std::pmr::vector<WalkerBatch> batches(context_.scratch());
  {
    std::lock_guard lock(pendingMutex_);
    batches.swap(pending_);
  }
  bool changed = false;
  ScanTotals& totals = progressor_.totals();
  std::vector<FolderSystemItem*>& folders = progressor_.allFolders();
  for (WalkerBatch& batch : batches) {
    for (const WalkerBatch::Listing& listing : batch.listings) {
      const bool hadChildren = listing.folder->childrenArray().exists();
      listing.folder->adoptChildren(listing.children, listing.count);
      if (listing.sorted && !hadChildren) listing.folder->setSorted(true);
      totals.addFiles(listing.folder, listing.fileBytes, listing.largestFile);
      if (!controller || listing.largestFile < threshold) continue;
      for (uint32_t index = 0; index < listing.count; ++index) {
        FileSystemItem* child = listing.children[index];
        if (!child->isDir() && child->gettotalsize() >= threshold) {
          changed |= controller->tryAddtoScanArray(child, &threshold, false);
        }
      }
    }
    for (FolderSystemItem* folder : batch.folders) totals.addOwnSize(folder, folder->nAddSize());
    folders.insert(folders.end(), batch.folders.begin(), batch.folders.end());
    for (auto& [folder, bytes] : batch.ownSizes) {
      folder->addOwnSize(bytes);
      totals.addOwnSize(folder, bytes);
    }
    for (FolderSystemItem* package : batch.packages) progressor_.allPackages().push_back(package);
    for (auto& [folder, inode] : batch.unlisted) folder->owningTree()->addUnlistedEntry(folder, inode);
    for (FolderSystemItem* folder : batch.changedFolders) folder->owningTree()->markChangedDuringScan(folder);
    for (auto& [folder, mark] : batch.marks) {
      if (mark == WalkerBatch::Mark::denied) {
        folder->setAccessDenied(true);
      } else {
        folder->setPartlyRead(true);
      }
      folder->markUnreadInAncestors();
    }
  }
  // Packages grow only after the files were offered; the walk offers them
  // again once every walker attached, so the candidate list stays in order.
  for (WalkerBatch& batch : batches) {
    for (auto& [package, bytes] : batch.packageContents) {
      package->addFileSizeForAll(bytes);
      totals.addOwnSize(package, bytes);
    }
  }
  return changed;
}
