// Scans one folder with the biggest-files list shown in an offscreen window
// and without it, alternating, and prints one line:
//   files=N ticks=N offer_ms_p99=X refresh_ms_p99=X with_s=S without_s=S
//   ratio=R top100=match|differ refreshes=N most_refreshes_per_tick=N
//   refresh_cpu_ms_p99=X
// ticks: the attach steps of the scans with the list shown. offer_ms: per
// attach step, the time the list spent in the scan's offers (its anchor
// step), less what the clock reads around each offer cost. refresh_ms: one reload keeping the selection plus one paint of the
// table; refreshes counts them, most_refreshes_per_tick is the most that
// followed one attach step; refresh_cpu_ms is the main thread's processor
// time in a refresh, which a busy machine's waits do not inflate. with_s and without_s:
// the fastest scan of each kind. top100 compares the final rows' sizes with
// the 100 largest items by find's report (hard links once; a package is one
// item, as the list shows it).
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "FolderArgument.h"
#include "foundation/ObservableBoolean.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "runtime/NotificationCenter.h"
#include "scan/BiggestFilesController.h"
#include "scan/CModel.h"
#include "scan/FolderSystemItem.h"
#include "scan/TWalker.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// What timing an empty body reads: two clock reads back to back. An offer
// usually returns at once, so a tick's thousands of offers would otherwise
// mostly measure the clock.
double emptyTimingMs() {
  constexpr int kSamples = 200000;
  double total = 0;
  for (int i = 0; i < kSamples; ++i) total += msSince(Clock::now());
  return total / kSamples;
}

class TimedBiggestList : public BiggestFilesViewController {
 public:
  using BiggestFilesViewController::BiggestFilesViewController;
  // Per attach tick: the time spent in offers; per refresh: its time.
  std::vector<double> offerMs, refreshMs, refreshCpuMs;
  double pendingOfferMs = 0;
  const double emptyTiming = emptyTimingMs();
  int refreshesSinceTick = 0;
  int mostRefreshesPerTick = 0;
  void willInsertDuringScan() override {
    const auto start = Clock::now();
    BiggestFilesViewController::willInsertDuringScan();
    pendingOfferMs += std::max(0.0, msSince(start) - emptyTiming);
  }
  void reloadDuringScan() override {
    const auto start = Clock::now();
    const double startCpu = threadCpuMs();
    BiggestFilesViewController::reloadDuringScan();
    tableView()->viewport()->repaint();
    refreshMs.push_back(msSince(start));
    refreshCpuMs.push_back(threadCpuMs() - startCpu);
    mostRefreshesPerTick = std::max(mostRefreshesPerTick, ++refreshesSinceTick);
  }
  // An attach tick ended: its offers are done, its refresh (if any) is
  // queued behind it.
  void attachTickEnded() {
    offerMs.push_back(pendingOfferMs);
    pendingOfferMs = 0;
    refreshesSinceTick = 0;
  }
};

// A loop of its own: the application's quit() would also close the window,
// and a hidden list is never refreshed.
void waitForWalkEnd() {
  QEventLoop loop;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&loop](const Notification&) { loop.quit(); });
  observers.observe(QStringLiteral("WalkingVolumeCanceled"), [&loop](const Notification&) { loop.quit(); });
  loop.exec();
}

double p99(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(values.size() * 0.99))];
}

struct Run {
  double seconds = 0;
  std::vector<int64_t> top;
  int64_t files = 0;
};

Run scan(const QByteArray& path, TimedBiggestList* list) {
  CModel model;
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  std::shared_ptr<BiggestFilesController> biggest = list ? list->scanObject() : nullptr;
  const auto start = Clock::now();
  FolderSystemItem* root = model.StartWalkWithPath(path, 0, biggest);
  NotificationObserverScope ticks;
  if (list) {
    list->scanObject()->InitScanning(root);
    list->updateWithItem(root);
    list->selectRows({0});
    ticks.observe(QStringLiteral("HLUpdateProgressNotification"), [list](const Notification&) { list->attachTickEnded(); });
  }
  waitForWalkEnd();
  Run run;
  run.seconds = msSince(start) / 1000.0;
  if (list) {
    list->scanObject()->StopScanning();
    list->updateWithItem(root);  // the pane applies the root again
    for (FileSystemItem* item : list->displayFiles()) run.top.push_back(item->gettotalsize());
    list->updateWithItem(nullptr);
  }
  return run;
}

// The package that holds `relative` (a path below the scanned folder), or
// empty: its first component named as a package, which the scan shows as one
// item with everything inside it summed.
QByteArray enclosingPackage(const QByteArray& relative) {
  qsizetype start = 0;
  while (start <= relative.size()) {
    qsizetype end = relative.indexOf('/', start);
    if (end < 0) end = relative.size();
    const QByteArray component = relative.mid(start, end - start);
    if (TWalker::isPackageName(std::string_view(component.constData(), static_cast<size_t>(component.size())))) {
      return relative.left(end);
    }
    start = end + 1;
  }
  return {};
}

// The 100 largest items the list should show, from find's report: files
// (hard links once) outside packages, and each package as one item holding
// its own blocks, its folders' and its files'.
std::vector<int64_t> findTop100(const QString& path, int64_t* files) {
  QProcess find;
  find.start(QStringLiteral("/usr/bin/find"),
             {path, QStringLiteral("-xdev"), QStringLiteral("-mindepth"), QStringLiteral("1"), QStringLiteral("("),
              QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-o"), QStringLiteral("-type"),
              QStringLiteral("d"), QStringLiteral(")"), QStringLiteral("-printf"), QStringLiteral("%y %i %b %P\\0")});
  find.waitForFinished(-1);
  std::vector<int64_t> sizes;
  std::map<QByteArray, int64_t> packages;
  std::set<QByteArray> seenInodes;
  for (const QByteArray& record : find.readAllStandardOutput().split('\0')) {
    const QList<QByteArray> fields = record.split(' ');
    if (fields.size() < 4) continue;
    const bool isFile = fields[0] == "f";
    if (isFile && !seenInodes.insert(fields[1]).second) continue;  // a further link to a counted file
    const int64_t bytes = fields[2].toLongLong() * 512;
    const QByteArray relative = record.mid(fields[0].size() + fields[1].size() + fields[2].size() + 3);
    const QByteArray package = enclosingPackage(relative);
    if (!package.isEmpty()) {
      packages[package] += bytes;
    } else if (isFile) {
      sizes.push_back(bytes);
    }
  }
  *files = static_cast<int64_t>(sizes.size());
  for (const auto& [name, bytes] : packages) sizes.push_back(bytes);
  std::sort(sizes.rbegin(), sizes.rend());
  if (sizes.size() > 100) sizes.resize(100);
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  if (!acceptOneFolderArgument(argc, argv)) return 2;
  QApplication app(argc, argv);
  const QByteArray path = QByteArray(argv[1]);
  const int rounds = qEnvironmentVariableIsSet("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 2;

  QWidget window;
  window.resize(900, 700);
  auto* list = new TimedBiggestList(&window);
  list->resize(900, 700);
  window.show();

  scan(path, nullptr);  // warms the file system's caches
  double with = 1e9, without = 1e9;
  std::vector<int64_t> shown;
  for (int round = 0; round < rounds; ++round) {
    without = std::min(without, scan(path, nullptr).seconds);
    Run run = scan(path, list);
    with = std::min(with, run.seconds);
    shown = run.top;
  }
  int64_t files = 0;
  const std::vector<int64_t> expected = findTop100(QString::fromLocal8Bit(path), &files);
  if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) {
    for (size_t i = 0; i < list->refreshMs.size(); ++i) {
      std::fprintf(stderr, "refresh %.3f cpu %.3f\n", list->refreshMs[i], list->refreshCpuMs[i]);
    }
  }
  std::printf(
      "files=%lld ticks=%zu offer_ms_p99=%.3f refresh_ms_p99=%.3f with_s=%.3f without_s=%.3f ratio=%.3f "
      "top100=%s refreshes=%zu most_refreshes_per_tick=%d refresh_cpu_ms_p99=%.3f\n",
      static_cast<long long>(files), list->offerMs.size(), p99(list->offerMs), p99(list->refreshMs), with,
      without, with / without, shown == expected ? "match" : "differ", list->refreshMs.size(),
      list->mostRefreshesPerTick, p99(list->refreshCpuMs));
  return 0;
}
