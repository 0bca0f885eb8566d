#pragma once

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "scan/ScanTotals.h"

class BiggestFilesController;
class CModel;
class FolderSystemItem;
class ItemTree;
class PurgeableSpaceGetOperation;
class PurgeableSpaceProvider;
class TWalker;
class WalkContext;

// One walk: runs four walkers over the start path on a thread of its own,
// waits until no walker is busy, and then closes the walk on the main
// thread: attaches what the walkers still hold, sorts the folders not in
// order yet, adds the pseudo-entries and tells the model.
//
// While the walk runs, what the walkers hand over is attached on the main
// thread at most once per attach interval, all walkers' batches at once: a
// walker that handed something over asks for an attach, and the main
// thread is woken only when one is due.
class CSWalkOperation : public std::enable_shared_from_this<CSWalkOperation> {
 public:
  static constexpr std::chrono::milliseconds kDefaultAttachInterval{100};

  CSWalkOperation(std::shared_ptr<ItemTree> tree, FolderSystemItem* root, CModel* parent);
  ~CSWalkOperation();
  CSWalkOperation(const CSWalkOperation&) = delete;
  CSWalkOperation& operator=(const CSWalkOperation&) = delete;

  void setOcSize(uint64_t bytes) { mnOcSize_ = bytes; }
  void setBigController(std::shared_ptr<BiggestFilesController> controller) { bigController_ = std::move(controller); }
  void setAttachInterval(std::chrono::milliseconds interval) { attachInterval_ = interval; }
  void setPurgeableProvider(std::shared_ptr<PurgeableSpaceProvider> provider);
  void setHomeTrashPath(QByteArray path) { homeTrashPath_ = std::move(path); }
  // A walk that is still closing: this one starts once its walkers ended.
  void setPredecessor(std::shared_ptr<CSWalkOperation> walk) { predecessor_ = std::move(walk); }

  const QByteArray& startPath() const { return startPath_; }
  int64_t getcountedsize() const { return nprogress_; }
  PurgeableSpaceGetOperation* purgeableGetOperation() const { return purgeableGetOperation_.get(); }
  bool isCancelled() const { return mbWasCancelled_.load(); }
  // True once the end notification has been posted (main thread).
  bool hasEnded() const { return ended_; }
  const std::vector<QByteArray>& foldersWithDenied() const { return mpFoldersWithDeniedItems_; }

  void start();
  void cancelWalking();
  // The model goes away: no more notifications; waits for the threads.
  void detachModel();
  // Waits until this walk's own threads have ended (its close may still be
  // queued on the main thread).
  void waitForThreads();

  // Any thread: something was handed over; wakes the main thread to attach
  // it when an attach is due and none is on its way.
  void requestAttach();
  // Main thread, called by the walkers' attach.
  ScanTotals& totals() { return totals_; }
  // Every folder the walkers made so far (packages aside).
  std::vector<FolderSystemItem*>& allFolders() { return allFolders_; }
  // Every package of the walk, offered again to the biggest-files list as
  // it grows, whichever walker read its contents.
  std::vector<FolderSystemItem*>& allPackages() { return allPackagesArray_; }
  // Posts the counted size; a null walker asks for a full recomputation.
  void tryUpdateProgress2(TWalker* walker);
  // Posts the counted size, kept as batches were attached or recomputed.
  void postProgress(bool recompute);
  bool isHomeTrash(std::string_view folderPath, std::string_view name) const;

 private:
  void main();
  void mthscanStack();
  void attachDue();
  // Attaches what every walker handed over (`offerToTable` false for a
  // cancelled walk: the biggest-files table is not refreshed then).
  void attachAll(bool offerToTable);
  void giveLinkedFilesTheirBlocks();
  void sortUnsortedFolders();
  void close(int64_t purgeable);
  void processFoldersWithDenied(int64_t purgeable);
  int64_t createPurgeableDiskSpaceItemIfPossible(int64_t purgeable);
  void addUnscannedItem(int64_t gap);

  std::shared_ptr<ItemTree> tree_;
  FolderSystemItem* resultroot_;
  CModel* mparent_;
  QByteArray startPath_;
  uint64_t mnOcSize_ = 0;
  std::shared_ptr<BiggestFilesController> bigController_;
  std::chrono::milliseconds attachInterval_ = kDefaultAttachInterval;
  // When the next attach is due (steady clock, in nanoseconds), and whether
  // a call to attach is on its way to the main thread.
  std::atomic<int64_t> nextAttachNs_{0};
  std::atomic<bool> attachQueued_{false};
  std::unique_ptr<PurgeableSpaceGetOperation> purgeableGetOperation_;
  QByteArray homeTrashPath_;
  std::shared_ptr<CSWalkOperation> predecessor_;

  std::thread thread_;
  std::atomic<bool> mbWasCancelled_{false};
  std::unique_ptr<WalkContext> context_;
  std::vector<std::unique_ptr<TWalker>> wlkrs_;
  std::mutex threadsMutex_;
  std::condition_variable threadsEnded_;
  bool threadsDone_ = false;

  // Main thread.
  ScanTotals totals_;
  std::vector<FolderSystemItem*> allPackagesArray_;
  std::vector<FolderSystemItem*> allFolders_;
  int64_t nprogress_ = 0;
  int64_t mnprevProgress_ = 0;
  std::vector<QByteArray> mpFoldersWithDeniedItems_;
  bool ended_ = false;
};
