// Scans one folder headless, picks 10,000 files spread across it and times
// the Selected list on them, with the collected marks kept in the tree (as
// the main window keeps them) and a footer update at each refresh. Prints
// one line:
//   files=N picked=N add_ms=X remove_ms=X erase_ms=X add_one_ms=X remark_ms=X
// add_ms: adding the picked files in one call; remove_ms: removing them in
// one call; erase_ms: emptying the full list; add_one_ms: adding one more
// file to the full list (the median of 21 adds); remark_ms: after a second
// scan, reading the list's paths and marking them in the new tree. Each
// figure is the best of the rounds (BENCH_ROUNDS, 3 by default).
#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "FolderArgument.h"
#include "HeadlessScan.h"
#include "MarkingTreeController.h"
#include "diagram/RadialController.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "scan/CollectedFlags.h"
#include "scan/FolderSystemItem.h"
#include "scan/ScannedFolderRoot.h"
#include "selected/CollectionAlertPresenter.h"
#include "selected/DoCollectionController.h"
#include "settings/UserDefaults.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// No alert is expected; one would be counted, not shown.
struct CountingAlerts : CollectionAlertPresenter {
  int shown = 0;
  CollectionAlertAnswer runModal(const CollectionAlert&) override {
    ++shown;
    return {1000, false};
  }
};

using Scan = HeadlessScan;

template <class Work>
double timed(Work work) {
  const auto start = Clock::now();
  work();
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (!acceptOneFolderArgument(argc, argv)) return 2;
  QApplication app(argc, argv);
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  const QByteArray path(argv[1]);
  const int rounds = qEnvironmentVariableIsSet("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3;

  Scan first = scanHeadless(path);
  auto window = std::make_shared<MarkingTreeController>();
  window->keepPaths = false;
  window->tree = first.root;
  auto radial = std::make_shared<RadialController>([] { return 0.0; });
  radial->setTreeController(window);
  radial->setRoot(ScannedFolderRoot::make(first.root), true, false);
  auto list = std::make_shared<DoCollectionController>();
  auto alerts = std::make_shared<CountingAlerts>();
  list->alerts().setPresenter(alerts);
  list->setRadialController(radial);
  int64_t footerCount = 0;
  list->setSelectionInfoUpdate([&](int64_t, int64_t count, bool) { footerCount = count; });

  const std::vector<FileSystemItem*> files = allFiles(first.root);
  const std::vector<FileSystemItem*> picked = spread(files, 10000);
  std::vector<FileSystemItem*> others;
  for (size_t at = picked.size() / 2; others.size() < 21 && at < files.size(); at += 7919) {
    if (!files[at]->isCollected()) others.push_back(files[at]);
  }

  double addMs = 1e9, removeMs = 1e9, eraseMs = 1e9, addOneMs = 1e9, remarkMs = 1e9;
  for (int round = 0; round < rounds; ++round) {
    addMs = std::min(addMs, timed([&] { list->addItemsToCollection(picked); }));
    std::vector<double> ones;
    for (FileSystemItem* other : others) {
      if (other->isCollected() || list->getIndexOfFileInCollection(*other) >= 0) continue;
      ones.push_back(timed([&] { list->addItemsToCollection({other}); }));
      list->removeFromCollectionItem(other);
    }
    std::sort(ones.begin(), ones.end());
    if (!ones.empty()) addOneMs = std::min(addOneMs, ones[ones.size() / 2]);
    removeMs = std::min(removeMs, timed([&] { list->removeFromCollectionItems(picked); }));
    list->addItemsToCollection(picked);
    eraseMs = std::min(eraseMs, timed([&] { list->doEraseCollection(); }));
  }

  // After a scan of the same folder the window marks the listed paths in
  // the new tree.
  list->addItemsToCollection(picked);
  for (int round = 0; round < rounds; ++round) {
    Scan next = scanHeadless(path);
    remarkMs = std::min(remarkMs, timed([&] {
                          QList<QByteArray> paths;
                          if (list->getPathsArray(paths))
                            CollectedFlags::updateAddedItemsToCollection(next.root, paths);
                        }));
  }

  std::printf("files=%zu picked=%zu add_ms=%.2f remove_ms=%.2f erase_ms=%.2f add_one_ms=%.3f remark_ms=%.2f\n",
              files.size(), picked.size(), addMs, removeMs, eraseMs, addOneMs, remarkMs);
  if (alerts->shown) std::fprintf(stderr, "unexpected alerts: %d\n", alerts->shown);
  return footerCount == static_cast<int64_t>(picked.size()) ? 0 : 1;
}
