// Scans one folder headless with the scan model and prints one line:
// files=N folders=N bytes=N seconds=S peak_rss_kb=N
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"

namespace {

struct Counts {
  long long files = 0;
  long long folders = 0;
};

Counts countNodes(const FolderSystemItem* root) {
  Counts counts;
  std::vector<const FolderSystemItem*> pending{root};
  while (!pending.empty()) {
    const FolderSystemItem* folder = pending.back();
    pending.pop_back();
    ++counts.folders;
    for (const FileSystemItem* child : folder->childrenArray()) {
      if (child->isDir()) {
        pending.push_back(static_cast<const FolderSystemItem*>(child));
      } else {
        ++counts.files;
      }
    }
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  QCoreApplication app(argc, argv);
  const QByteArray path(argv[1]);

  CModel model;
  // Always a folder scan: the total is what the files and folders hold (as
  // du -sxB1 counts them, less the blocks of links), without the
  // pseudo-entries a volume root would get.
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  NotificationObserverScope observers;
  observers.observe("FinishWalkingVolume", [](const Notification&) { QCoreApplication::quit(); });

  const auto start = std::chrono::steady_clock::now();
  model.StartWalkWithPath(path, 0, nullptr);
  app.exec();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const FolderSystemItem* root = model.getRootItem();
  const Counts counts = countNodes(root);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("files=%lld folders=%lld bytes=%lld seconds=%.3f peak_rss_kb=%ld\n", counts.files, counts.folders,
              static_cast<long long>(root->gettotalsize()), seconds, usage.ru_maxrss);
  return 0;
}
