// Scans one folder headless, takes 10,000 of its files spread across the
// tree as removed (in the tree only: nothing on disk is touched), hands their
// paths to the diagram as the Selected list does after an operation, and runs
// the cut animation on a 1000×1000 view offscreen. Prints one line:
//   update_ms=X frames=N frame_ms_median=X frame_ms_max=X end_ms=X exact=0|1
// update_ms is the tree update, a frame is one eased step with its repaint,
// end_ms is the end step with the repaint that follows it, and exact=1 when
// the root's total is the total before less the bytes removed and equals a
// full recomputation.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "FolderArgument.h"
#include "HeadlessScan.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TreeEdits.h"

namespace {

constexpr int kSide = 1000;
constexpr size_t kRemovedFiles = 10000;

using SteadyClock = std::chrono::steady_clock;

double millisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The main window with the one scanned tree, edited as a sidebar entry edits
// its tree.
class ScannedTreeWindow : public DiagramTreeController {
 public:
  explicit ScannedTreeWindow(FolderSystemItem* root) : root_(root) {}
  std::shared_ptr<DiagramCollection> getCollection() override { return nullptr; }
  std::optional<QByteArray> getProcessingVol() const override { return std::nullopt; }
  std::shared_ptr<DiagramRightPane> noScannedStateController() override { return nullptr; }
  int scanningStateObserverState() const override { return 0; }
  void doScanFolder(const QByteArray&) override {}
  bool updateAllAfterRemovingFiles(const QList<QByteArray>& paths, std::vector<ItemRef>& resItems) override {
    return TreeEdits::updateRemovingItemsByPaths(root_, paths, resItems);
  }

 private:
  FolderSystemItem* root_;
};

// The view, noting when each paint has ended.
class TimedRadialView : public RadialView {
 public:
  std::vector<SteadyClock::time_point> paintEnds;

 protected:
  void paintEvent(QPaintEvent* event) override {
    RadialView::paintEvent(event);
    paintEnds.push_back(SteadyClock::now());
  }
};

// Files that stand for themselves (no hidden-items aggregate, no space
// marker, no link of a file with several links, whose blocks another link
// would take over), `count` of them spread across the tree.
std::vector<FileSystemItem*> filesSpreadAcross(FolderSystemItem* root, size_t count) {
  std::vector<FileSystemItem*> files = allFiles(root);
  std::erase_if(files, [](const FileSystemItem* file) {
    return file->isHidden() || file->isUnscanned() || file->isInaccessible() || file->isPurgeable() ||
           file->isHardLink();
  });
  return spread(files, count);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (!acceptOneFolderArgument(argc, argv)) return 2;
  QApplication app(argc, argv);

  const HeadlessScan scan = scanHeadless(QByteArray(argv[1]));
  FolderSystemItem* root = scan.root;

  const std::vector<FileSystemItem*> removed = filesSpreadAcross(root, kRemovedFiles);
  QList<QByteArray> paths;
  int64_t removedBytes = 0;
  for (FileSystemItem* file : removed) {
    paths << file->getFullPath();
    removedBytes += file->gettotalsize();
  }
  const int64_t before = root->gettotalsize();

  auto window = std::make_shared<ScannedTreeWindow>(root);
  auto controller = std::make_shared<RadialController>();
  controller->setTreeController(window);
  controller->awakeFromNib();
  TimedRadialView view;
  view.resize(kSide, kSide);
  view.setController(controller);
  controller->setView(&view);
  view.show();
  controller->setRoot(ScannedFolderRoot::make(root));
  QCoreApplication::processEvents();

  const auto updateStart = SteadyClock::now();
  const bool changed = controller->updateAllAfterRemovingFiles(paths);
  const double updateMs = millisecondsBetween(updateStart, SteadyClock::now());
  std::fprintf(stderr, "%zu files of %lld bytes removed in the tree, changed=%d, %zu cut items\n", removed.size(),
               static_cast<long long>(removedBytes), changed, controller->removingItems().size());
  view.repaint();

  // A frame runs from the end of one wait (or the start) to the end of its
  // paint; the last stretch holds the final frames and the end step.
  std::vector<double> frameMs;
  auto stretchStart = SteadyClock::now();
  controller->setCutAnimationTiming(
      [] { return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count(); },
      [&](double seconds) {
        if (!view.paintEnds.empty()) frameMs.push_back(millisecondsBetween(stretchStart, view.paintEnds.back()));
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        stretchStart = SteadyClock::now();
      });
  view.paintEnds.clear();
  controller->startCutAnimation();
  // The end step asks for a redraw; the event loop would paint it next.
  view.repaint();
  const auto endDone = SteadyClock::now();
  const size_t paints = view.paintEnds.size();
  // The final frames at 1.0, each measured from the end of the one before.
  const size_t waits = frameMs.size();
  auto previous = stretchStart;
  for (size_t index = waits; index + 1 < paints; ++index) {
    frameMs.push_back(millisecondsBetween(previous, view.paintEnds[index]));
    previous = view.paintEnds[index];
  }
  const double endMs = paints >= 2 ? millisecondsBetween(view.paintEnds[paints - 2], endDone) : 0.0;

  if (!frameMs.empty()) {
    const auto slowest = std::max_element(frameMs.begin(), frameMs.end());
    std::fprintf(stderr, "slowest frame: %zu of %zu\n", static_cast<size_t>(slowest - frameMs.begin()) + 1,
                 frameMs.size());
  }
  const int64_t after = root->gettotalsize();
  const int64_t recomputed = root->calctotalsize();
  const bool exact = after == before - removedBytes && after == recomputed;
  std::fprintf(stderr, "total before %lld, after %lld, recomputed %lld\n", static_cast<long long>(before),
               static_cast<long long>(after), static_cast<long long>(recomputed));
  std::printf("update_ms=%.1f frames=%zu frame_ms_median=%.1f frame_ms_max=%.1f end_ms=%.1f exact=%d\n", updateMs,
              frameMs.size(), median(frameMs), frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end()),
              endMs, exact ? 1 : 0);
  return exact ? 0 : 1;
}
