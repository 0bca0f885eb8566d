#pragma once

// What the Trash benchmarks share: a scanned tree whose entries become
// operation items, the remove performer run over them to its completion,
// FreedesktopTrash called straight from four threads, and the peer tools.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "operations/OperationItem.h"
#include "operations/OperationPerformerListener.h"
#include "operations/RemovePerformer.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "trash/FreedesktopTrash.h"

namespace TrashBench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Makes `count` empty files named file-NNNNN in the new folder `folder`.
inline bool makeFlatFolder(const QByteArray& folder, int count) {
  if (::mkdir(folder.constData(), 0755) != 0) return false;
  for (int index = 0; index < count; ++index) {
    char name[32];
    std::snprintf(name, sizeof name, "/file-%05d", index);
    const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
  }
  return true;
}

// Runs a program to its end; answers its seconds, or none when it failed.
inline std::optional<double> runTool(const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto start = Clock::now();
  process.start(program, arguments);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return std::nullopt;
  }
  return secondsSince(start);
}

// A scanned folder: the model keeps the tree alive.
struct ScannedFolder {
  std::unique_ptr<CModel> model = std::make_unique<CModel>();
  FolderSystemItem* root = nullptr;
};

inline ScannedFolder scan(const QByteArray& folder) {
  ScannedFolder scanned;
  scanned.model->setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  NotificationObserverScope observers;
  observers.observe("FinishWalkingVolume", [](const Notification&) { QCoreApplication::quit(); });
  scanned.model->StartWalkWithPath(folder, 0, nullptr);
  QCoreApplication::exec();
  scanned.root = scanned.model->getRootItem();
  return scanned;
}

// Every entry of the tree that is not a folder, as an item.
inline std::vector<std::shared_ptr<OperationItem>> fileItems(const FolderSystemItem* root) {
  std::vector<std::shared_ptr<OperationItem>> items;
  std::vector<const FolderSystemItem*> pending{root};
  while (!pending.empty()) {
    const FolderSystemItem* folder = pending.back();
    pending.pop_back();
    for (FileSystemItem* child : folder->childrenArray()) {
      if (child->isDir()) {
        pending.push_back(static_cast<const FolderSystemItem*>(child));
      } else {
        items.push_back(std::make_shared<OperationItem>(ItemRef(child), std::weak_ptr<CollectionAccessProtocol>()));
      }
    }
  }
  return items;
}

// Notes when the run completed and how many items went, then ends the loop.
class CompletionListener : public OperationPerformerListener {
 public:
  void didUpdateProgress(OperationPerformer&, double) override {}
  void didComplete(const std::vector<std::shared_ptr<OperationItem>>&, const QList<QByteArray>& removedPaths,
                   const QList<QByteArray>&) override {
    completedAt = Clock::now();
    removed = removedPaths.size();
    done = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  }
  std::atomic<bool> done{false};
  Clock::time_point completedAt;
  qsizetype removed = 0;
};

struct PerformerRun {
  double seconds = -1;  // negative: no completion within the time allowed
  qsizetype removed = 0;
};

// Moves the items to the Trash through the remove performer, its timer part
// and completion delay taken as nothing, and times perform to the completion.
inline PerformerRun runRemovePerformer(std::vector<std::shared_ptr<OperationItem>> items, int allowedSeconds) {
  PerformerTimings timings;
  timings.tickInterval = std::chrono::milliseconds(1);
  timings.timerPartSeconds = 0;
  timings.completionDelay = std::chrono::milliseconds(0);
  auto performer = RemovePerformer::create(FreedesktopTrash().homeTrash(), timings);
  auto listener = std::make_shared<CompletionListener>();
  // A timer of this run only, stopped on return, so it cannot cut a later
  // measurement short.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
  deadline.start(std::chrono::seconds(allowedSeconds));
  const auto start = Clock::now();
  performer->perform(std::move(items), listener);
  if (!listener->done) QCoreApplication::exec();
  if (!listener->done) return {};
  return {std::chrono::duration<double>(listener->completedAt - start).count(), listener->removed};
}

struct DirectRun {
  double seconds = 0;
  int failed = 0;
};

// Trashes every path straight through FreedesktopTrash from four threads,
// as the performer's workers would.
inline DirectRun trashDirectly(const std::vector<QByteArray>& paths) {
  const FreedesktopTrash trash;
  std::atomic<size_t> next{0};
  std::atomic<int> failed{0};
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) {
    workers.emplace_back([&] {
      for (size_t at = next++; at < paths.size(); at = next++) {
        if (!trash.trashItem(paths[at]).succeeded()) ++failed;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return {secondsSince(start), failed.load()};
}

inline std::vector<QByteArray> pathsOf(const std::vector<std::shared_ptr<OperationItem>>& items) {
  std::vector<QByteArray> paths;
  paths.reserve(items.size());
  for (const auto& item : items) paths.push_back(item->path());
  return paths;
}

// Points the home trash at a fresh folder beside the trees, on their file
// system.
inline void useDataHome(const QByteArray& folder) {
  ::mkdir(folder.constData(), 0700);
  qputenv("XDG_DATA_HOME", folder);
}

}  // namespace TrashBench
