// Copies a generated tree of 100,000 files (about 1.1 GB) as one item and
// `cp -a` of the same tree in the same run, then a sparse file (200 MB
// holding 1 MB of data), and prints one line:
// files=N ours_s=S cp_s=S ratio=R equal=yes|no via=performer|copier
//   sparse_alloc_ratio=A sparse_equal=yes|no
// Ours is timed from `perform` to `didComplete` of a CopyPerformer whose
// timer part takes no time; with --copier, ItemCopier::copyItem alone.
// Each side runs twice, alternately, after a sync; the better time counts.
// equal: find's listing of source and copy alike, and `diff -r
// --no-dereference` finding no difference in any file. sparse_alloc_ratio:
// the bytes allocated to the sparse file's copy over the source's, the same
// way; sparse_equal: `cmp` finding the two alike.
//
// usage: bench_copy [--copier] [WORKDIR]   (WORKDIR: where the trees go,
// default the temporary folder)
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ScanTreeFixture.h"
#include "SparseFile.h"
#include "TreeGenerator.h"
#include "TreeListing.h"
#include "operations/CopyPerformer.h"
#include "operations/OperationItem.h"
#include "operations/OperationPerformerListener.h"
#include "transfer/ItemCopier.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 2;

// Quits the event loop when the run completes, noting when.
class CompletionListener : public OperationPerformerListener {
 public:
  Clock::time_point completed;
  void didUpdateProgress(OperationPerformer&, double) override {}
  void didComplete(const std::vector<std::shared_ptr<OperationItem>>&, const QList<QByteArray>&,
                   const QList<QByteArray>&) override {
    completed = Clock::now();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
};

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

int run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(program, arguments);
  process.waitForFinished(-1);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

double timeCp(const std::string& source, const std::string& destination) {
  const auto start = Clock::now();
  if (const int status = run("cp", {"-a", "--", QString::fromStdString(source), QString::fromStdString(destination)})) {
    std::fprintf(stderr, "cp -a failed: %d\n", status);
    return -1;
  }
  return seconds(Clock::now() - start);
}

double timeCopier(const std::string& source, const std::string& destination) {
  const auto start = Clock::now();
  const FileOperationOutcome outcome =
      ItemCopier::copyItem(QByteArray::fromStdString(source), QByteArray::fromStdString(destination));
  if (!outcome.succeeded()) std::fprintf(stderr, "copy failed: %s %s\n", strerror(outcome.errnum), outcome.path.constData());
  return outcome.succeeded() ? seconds(Clock::now() - start) : -1;
}

// The source as one scanned item, copied into `destinationFolder`.
double timePerformer(const std::string& source, const std::string& destinationFolder) {
  TreeFixture tree;
  FolderSystemItem* folder = tree.root(source.c_str());
  tree.finish(folder, true);
  auto item = std::make_shared<OperationItem>(ItemRef(tree.tree, folder), std::weak_ptr<CollectionAccessProtocol>());
  PerformerTimings timings;
  timings.tickInterval = std::chrono::milliseconds(1);
  timings.timerPartSeconds = 0;
  timings.completionDelay = std::chrono::milliseconds(0);
  auto performer = CopyPerformer::create(QByteArray::fromStdString(destinationFolder), timings);
  auto listener = std::make_shared<CompletionListener>();
  const auto start = Clock::now();
  performer->perform({item}, listener);
  QCoreApplication::exec();
  const OperationResult state = item->state();
  if (const Error* error = state.error())
    std::fprintf(stderr, "copy failed: %s\n", error->localizedDescription.toLocal8Bit().constData());
  return state.isSuccess() ? seconds(listener->completed - start) : -1;
}

// Copies `source` into `destinationFolder` the way the main rounds do.
double timeOurs(bool viaCopier, const std::string& source, const std::string& destinationFolder) {
  if (!viaCopier) return timePerformer(source, destinationFolder);
  return timeCopier(source, destinationFolder + "/" + std::filesystem::path(source).filename().string());
}

struct SparseFigures {
  double allocationRatio = -1;
  bool equal = false;
};

// A disk image of 200 MB holding 1 MB of data in four places, copied once.
SparseFigures copySparse(bool viaCopier, const std::string& base) {
  constexpr off_t kMiB = off_t(1) << 20;
  const std::string source = base + "/sparse/disk.img";
  std::filesystem::create_directories(base + "/sparse");
  std::filesystem::create_directories(base + "/sparse-ours");
  SparseFigures figures;
  if (!SparseFile::make(source, 200 * kMiB, {{0, kMiB / 4}, {50 * kMiB, kMiB / 4}, {120 * kMiB, kMiB / 4}, {200 * kMiB - kMiB / 4, kMiB / 4}}))
    return figures;
  const std::string copy = base + "/sparse-ours/disk.img";
  if (timeOurs(viaCopier, source, base + "/sparse-ours") < 0) return figures;
  const uint64_t sourceBytes = SparseFile::allocatedBytes(source);
  if (sourceBytes > 0) figures.allocationRatio = double(SparseFile::allocatedBytes(copy)) / double(sourceBytes);
  figures.equal = run("cmp", {"--", QString::fromStdString(source), QString::fromStdString(copy)}) == 0;
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool viaCopier = false;
  std::string workDir = std::filesystem::temp_directory_path().string();
  for (int at = 1; at < argc; ++at) {
    if (std::string(argv[at]) == "--copier")
      viaCopier = true;
    else
      workDir = argv[at];
  }
  std::string base = workDir + "/trevant-bench-copy-XXXXXX";
  if (!mkdtemp(base.data())) return 2;
  const std::string source = base + "/source";
  TreeGenerator::Made made;
  std::string error;
  if (!TreeGenerator::make(source, {100000, 7, 3}, made, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::filesystem::remove_all(base);
    return 2;
  }

  double ours = -1, cp = -1;
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove_all(base + "/cp");
    std::filesystem::remove_all(base + "/ours");
    std::filesystem::create_directory(base + "/ours");
    ::sync();
    const double cpTime = timeCp(source, base + "/cp");
    ::sync();
    const double ourTime = timeOurs(viaCopier, source, base + "/ours");
    if (cpTime < 0 || ourTime < 0) break;
    cp = cp < 0 ? cpTime : std::min(cp, cpTime);
    ours = ours < 0 ? ourTime : std::min(ours, ourTime);
  }
  const std::string copy = base + "/ours/source";
  const bool equal = ours >= 0 && TreeListing::of(source) == TreeListing::of(copy) &&
                     run("diff", {"-r", "--no-dereference", "--", QString::fromStdString(source), QString::fromStdString(copy)}) == 0;
  const size_t files = TreeListing::of(source).size();
  const SparseFigures sparse = copySparse(viaCopier, base);
  std::printf("files=%zu ours_s=%.3f cp_s=%.3f ratio=%.2f equal=%s via=%s sparse_alloc_ratio=%.3f sparse_equal=%s\n",
              files, ours, cp, cp > 0 ? ours / cp : 0.0, equal ? "yes" : "no", viaCopier ? "copier" : "performer",
              sparse.allocationRatio, sparse.equal ? "yes" : "no");
  std::filesystem::remove_all(base);
  return equal && sparse.equal ? 0 : 1;
}
