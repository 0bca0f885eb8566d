#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "QuickPerformerTimings.h"
#include "RecordingPerformerListener.h"
#include "ScanTreeFixture.h"
#include "operations/CopyPerformer.h"
#include "operations/MovePerformer.h"
#include "operations/OperationItem.h"
#include "operations/PerformerTimings.h"
#include "operations/RemovePerformer.h"
#include "scan/CSWalkOperation.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"

// A steady clock that stands still until a test moves it; safe to read
// from the performers' threads.
class ManualSteadyClock {
 public:
  OperationTimerProgressTask::Clock clock() {
    return [this] { return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanos_.load())); };
  }
  void advance(double seconds) { nanos_ += static_cast<int64_t>(seconds * 1e9); }

 private:
  std::atomic<int64_t> nanos_{1'000'000'000'000};
};

enum class PerformerKind {
  remove,
  copy,
  move
};

inline std::string performerName(PerformerKind kind) {
  switch (kind) {
    case PerformerKind::remove:
      return "remove";
    case PerformerKind::copy:
      return "copy";
    case PerformerKind::move:
      return "move";
  }
  return {};
}

inline std::shared_ptr<OperationPerformer> makePerformer(PerformerKind kind, const QByteArray& destination,
                                                         PerformerTimings timings,
                                                         std::shared_ptr<OperationFileSystem> fileSystem) {
  switch (kind) {
    case PerformerKind::remove:
      return RemovePerformer::create(destination, std::move(timings), std::move(fileSystem));
    case PerformerKind::copy:
      return CopyPerformer::create(destination, std::move(timings), std::move(fileSystem));
    case PerformerKind::move:
      return MovePerformer::create(destination, std::move(timings), std::move(fileSystem));
  }
  return nullptr;
}

// An operation item for `path`, the root of a tree of its own, scanned just
// now: it records the object at the path then, as a scan records what it
// reads, and, for a folder, what the walk reads below it.
inline std::shared_ptr<OperationItem> operationItem(const QByteArray& path) {
  auto tree = ItemTree::create();
  auto* item = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), path.toStdString(), nullptr, 0, 0,
                                                          false, false);
  tree->setRoot(item);
  struct stat status {};
  if (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
    auto walk = std::make_shared<CSWalkOperation>(tree, item, nullptr);
    walk->start();
    processEventsUntil([&] { return walk->hasEnded(); }, 120000);
    walk->waitForThreads();
  } else {
    TreeFixture::recordScanned(item, path);
  }
  return std::make_shared<OperationItem>(ItemRef(tree, item), std::weak_ptr<CollectionAccessProtocol>());
}

inline std::vector<std::shared_ptr<OperationItem>> operationItems(const std::vector<QByteArray>& paths) {
  std::vector<std::shared_ptr<OperationItem>> items;
  for (const QByteArray& path : paths) items.push_back(operationItem(path));
  return items;
}

// Starts the run on the main thread and runs the event loop until the
// listener has heard of its completion.
inline bool performUntilComplete(OperationPerformer& performer, std::vector<std::shared_ptr<OperationItem>> items,
                                 const std::shared_ptr<RecordingPerformerListener>& listener,
                                 int timeoutMs = 10000) {
  performer.perform(std::move(items), listener);
  return processEventsUntil([&] { return listener->completions() > 0; }, timeoutMs);
}
