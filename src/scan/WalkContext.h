#pragma once

#include <QByteArray>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "files/DirectoryReader.h"
#include "files/FileMoment.h"
#include "scan/HardLinkSet.h"
#include "scan/TWalkerSkipList.h"
#include "scan/WalkScratch.h"

class TWalker;
struct FolderTask;

// What the four walkers of one walk share. Each walk has its own, so a walk
// that is still closing never shares hand-off slots with the next one.
class WalkContext {
 public:
  static constexpr int kWalkers = 4;
  // Folders kept open for their sub-folders, across the walk's walkers.
  static constexpr int kOpenFolderBudget = 256;

  explicit WalkContext(TWalkerSkipList skipList) : hardLinks_(scratch_.resource()), skipList_(std::move(skipList)) {}

  void setWalker(int id, TWalker* walker) { walkers_[static_cast<size_t>(id)] = walker; }

  // Hands `task` to an idle walker (not `fromId` unless `manually`). The
  // receiver counts as busy from this moment, before it has even woken up,
  // so that the walk cannot be taken for finished meanwhile.
  bool tryDispatch(FolderTask& task, int fromId, bool manually);

  void addBusy() { busy_.fetch_add(1); }
  void releaseBusy();
  int busyCount() const { return busy_.load(); }
  // Waits until no walker is busy or the walk is cancelled.
  void waitUntilIdleOrCancelled();

  void cancel();
  bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  HardLinkSet& hardLinks() { return hardLinks_; }
  // What the walk keeps only while it runs.
  std::pmr::memory_resource* scratch() { return scratch_.resource(); }
  const TWalkerSkipList& skipList() const { return skipList_; }
  std::atomic<int>& openFolders() { return openFolders_; }
  // When the tree's scan began, set before any walker reads: a folder
  // changed since (moved, or anything moved into it or out of it) is
  // marked so, since what it holds may have come in after that moment.
  void setScanBegan(std::optional<FileMoment> moment) { scanBegan_ = moment; }
  bool changedSinceScanBegan(const DirectoryReader::Status& folder) const {
    return scanBegan_ && (folder.stx_mask & STATX_CTIME) && !scanBegan_->isAfter(FileMoment::latestOf(folder.stx_ctime));
  }

 private:
  // Made before, and gone after, whatever holds memory of it.
  WalkScratch scratch_;
  std::array<TWalker*, kWalkers> walkers_{};
  std::atomic<int> busy_{0};
  std::atomic<bool> cancelled_{false};
  std::mutex idleMutex_;
  std::condition_variable idle_;
  HardLinkSet hardLinks_;
  TWalkerSkipList skipList_;
  std::atomic<int> openFolders_{0};
  std::optional<FileMoment> scanBegan_;
};
