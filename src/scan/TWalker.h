#pragma once

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "files/DirectoryReader.h"
#include "scan/FolderTask.h"
#include "scan/HardLinkSet.h"
#include "scan/WalkerBatch.h"

class BiggestFilesController;
class CSWalkOperation;
class ItemArena;
class WalkContext;

// One of the four threads of a walk. It keeps a stack of folders to read,
// reads each in bulk, makes nodes for what it finds without attaching them,
// and gives sub-folders away to idle walkers while it has more than one
// pending. What it made is handed over in batches and attached on the main
// thread, at the walk's attach ticks (see CSWalkOperation).
class TWalker {
 public:
  TWalker(int id, WalkContext& context, CSWalkOperation& progressor, ItemArena& arena);
  ~TWalker();
  TWalker(const TWalker&) = delete;
  TWalker& operator=(const TWalker&) = delete;

  // Whether a folder by this name is shown as one leaf, its contents
  // summed: never on Linux, where no folder is a package.
  static bool isPackageName(std::string_view name);

  void setSize4Update(uint64_t bytes) { mnSize4Update_ = bytes; }
  void start();

  // Takes `task` when this walker is idle; called by other threads.
  bool offer(FolderTask& task, bool waitForSlot);
  bool tryDispacthWorkPath(FolderTask& task, bool bAddFolderManually);

  // Ends the main loop once the walker is idle, and waits for the thread.
  void finalizeWork();
  void cancelTwalker();
  bool isMainFinished() const { return mbMainFinished_.load(); }

  // Main thread: attaches every batch handed over so far, offering the
  // files at or above `threshold` to `controller` (which may raise it);
  // true when that changed the biggest-files list.
  bool attachPending(BiggestFilesController* controller, int64_t& threshold);

  // Read after the thread ended.
  const std::vector<QByteArray>& getFoldersWithDenied() const { return foldersWithDeniedItems_; }
  uint64_t getfound() const { return found_; }
  uint64_t getsz() const { return bytes_; }

 private:
  void main();
  void iterateFolderStack(FolderTask first);
  void readFolder(FolderTask& folder);
  void readEntries(FolderTask& folder, const std::shared_ptr<FolderHandle>& handle);
  void handOverListing(FolderSystemItem* folder);
  void giveAwayPending();
  int64_t processEntry(FolderTask& folder, const std::shared_ptr<FolderHandle>& shared, int fd,
                       const DirectoryReader::Entry& entry);
  int64_t processSubfolder(FolderTask& folder, const std::shared_ptr<FolderHandle>& shared,
                           const DirectoryReader::Entry& entry, const DirectoryReader::Status& info);
  void addStartFolderBlocks(const FolderTask& folder, int fd);
  void addToPackage(FolderSystemItem* package, int64_t bytes);
  int64_t processFile(FolderTask& folder, const DirectoryReader::Entry& entry,
                      const DirectoryReader::Status& info);
  // Tells the walk of a link, at its full path, of a file with several.
  // Notes an entry of `folder` that makes no node (a link, a fifo, a
  // socket, a device) as one the scan read there.
  void recordUnlisted(const FolderTask& folder, uint64_t inode);
  void recordLink(const FolderTask& folder, const DirectoryReader::Entry& entry, const DirectoryReader::Status& info,
                  HardLinkSet::Holder holder, int64_t bytes);
  void markFolder(FolderTask& folder, WalkerBatch::Mark mark, int error, const char* what);
  void maybePostProgress();
  void handOverBatch();
  bool isCancelled() const;

  const int nID_;
  WalkContext& context_;
  CSWalkOperation& progressor_;
  ItemArena& arena_;
  uint64_t mnSize4Update_ = 100000000;
  std::thread thread_;

  // The hand-off slot.
  std::mutex slotMutex_;
  std::condition_variable slotWake_;
  std::optional<FolderTask> scanTask_;
  bool idle_ = true;
  bool bWORKing_ = true;
  std::atomic<bool> BCancelled_{false};
  std::atomic<bool> mbMainFinished_{false};

  // Walker thread only; the containers are in the walk's scratch memory.
  DirectoryReader reader_;
  std::pmr::vector<FolderTask> mstack_;
  WalkerBatch current_;
  // The children found so far in the folder being read.
  std::pmr::vector<FileSystemItem*> listing_;
  bool listingHasFolders_ = false;
  int64_t listingFileBytes_ = 0;
  int64_t listingLargestFile_ = -1;
  // The path of the multiply linked file at hand.
  std::pmr::string linkPath_;
  int64_t runningSum_ = 0;
  int64_t sumAtLastPost_ = 0;
  uint8_t folderMarks_ = 0;
  int entriesSincePost_ = 0;
  std::vector<QByteArray> foldersWithDeniedItems_;
  uint64_t found_ = 0;
  uint64_t bytes_ = 0;

  // Handed over, waiting for the main thread.
  std::mutex pendingMutex_;
  std::pmr::vector<WalkerBatch> pending_;
};
