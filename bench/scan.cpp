// Scans one folder headless with the scan model and prints one line:
// files=N folders=N bytes=N seconds=S peak_rss_kb=N bytes_per_node=B
//   first_scan_kb=K tree_bytes_per_node=T
// files, folders: the nodes of the finished tree (the folder itself counts
// as a folder); bytes: its total, the allocated size of what it holds;
// seconds: the wall time of the folder's scan, from its start to the end of
// the walk; peak_rss_kb: the most resident memory the program ever held.
// Before the folder, the bench scans an empty folder of its own.
// bytes_per_node: the resident memory at rest after the folder's scan, less
// what the program held before that first scan, per node: the tree and
// what a first scan pages in (code, the model's own records) together.
// first_scan_kb: what the empty folder's scan left resident, which a
// program pays once whatever it scans; tree_bytes_per_node: the resident
// memory the folder's scan added after that, per node: what the finished
// tree costs.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "runtime/NotificationCenter.h"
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

// Resident bytes of this process now.
long long residentBytes() {
  long long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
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
  // The empty folder is the benchmark's own: what making it pages in is
  // no part of a scan.
  const QTemporaryDir empty;
  if (!empty.isValid()) {
    std::fprintf(stderr, "%s: cannot make an empty folder\n", argv[0]);
    return 1;
  }
  const QByteArray emptyPath = QFile::encodeName(empty.path());
  const long long residentBefore = residentBytes();

  model.StartWalkWithPath(emptyPath, 0, nullptr);
  app.exec();
  QCoreApplication::processEvents();
  const long long residentAfterFirstScan = residentBytes();

  const auto start = std::chrono::steady_clock::now();
  model.StartWalkWithPath(path, 0, nullptr);
  app.exec();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const FolderSystemItem* root = model.getRootItem();
  const Counts counts = countNodes(root);
  // At rest: the events the walk's end queued have run.
  QCoreApplication::processEvents();
  const long long nodes = counts.files + counts.folders;
  const long long residentAfter = residentBytes();
  const double bytesPerNode = static_cast<double>(residentAfter - residentBefore) / static_cast<double>(nodes);
  const double treeBytesPerNode =
      static_cast<double>(residentAfter - residentAfterFirstScan) / static_cast<double>(nodes);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "files=%lld folders=%lld bytes=%lld seconds=%.3f peak_rss_kb=%ld bytes_per_node=%.1f first_scan_kb=%lld "
      "tree_bytes_per_node=%.1f\n",
      counts.files, counts.folders, static_cast<long long>(root->gettotalsize()), seconds, usage.ru_maxrss,
      bytesPerNode, (residentAfterFirstScan - residentBefore) / 1024, treeBytesPerNode);
  return 0;
}
