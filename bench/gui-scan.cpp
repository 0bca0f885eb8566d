// Scans one folder headless and in the main window, in processes of their
// own that take turns, and prints one line of medians:
//   seconds=S headless_seconds=S ratio=R paints=N rounds=N
// ratio is the median over the rounds of the window's time divided by the
// headless time of the same round.
// A headless scan uses the scan model alone, as bench/scan does. A window
// scan starts the real main window on Qt's offscreen platform, asked to scan
// by "pathToScan:" as on the command line, and is timed from the start
// request to the end of the walk; paints counts how often the diagram's
// rings were painted meanwhile. One untimed headless scan first warms the
// file system's caches; then every round runs one of each, so that a change
// of load hits both alike. Each scan is a fresh process, as each window scan
// is the first of its window. Every round's figures go to stderr.
//   bench_gui-scan FOLDER [ROUNDS]   (3 rounds unless given)
#include <QApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "desktop/DistributedNotificationCenter.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "runtime/NotificationCenter.h"
#include "scan/CModel.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/LaunchArguments.h"
#include "shell/MainNib.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultRounds = 3;
constexpr const char* kHeadlessMode = "--headless";
constexpr const char* kWindowMode = "--window";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the event loop until the next walk of any model ends.
void waitForWalkEnd() {
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [](const Notification&) { QCoreApplication::quit(); });
  observers.observe(QStringLiteral("WalkingVolumeCanceled"), [](const Notification&) { QCoreApplication::quit(); });
  QCoreApplication::exec();
}

// One headless scan; prints "seconds=S".
int scanHeadless(int argc, char** argv, const QByteArray& path) {
  QCoreApplication app(argc, argv);
  CModel model;
  // A folder scan, as in the window for a folder that is no mount point.
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  const auto start = Clock::now();
  model.StartWalkWithPath(path, 0, nullptr);
  waitForWalkEnd();
  std::printf("seconds=%.3f\n", secondsSince(start));
  return 0;
}

// One scan in a new main window; prints "seconds=S paints=N".
int scanInWindow(int argc, char** argv, const QByteArray& path) {
  const QByteArray scanArgument = QByteArray(LaunchArguments::kPathToScanPrefix) + path;
  const LaunchArguments arguments = LaunchArguments::parse(QByteArrayList{argv[0], scanArgument}, std::nullopt);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Nothing of the user's is read or written.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  DistributedNotificationCenter center(QDBusConnection(QStringLiteral("not-connected")));
  StartScanningInLaunchedAppManager launchManager(center);
  arguments.apply(launchManager, &SharedServices::shared);
  MainNib nib(launchManager, StartScanningInLaunchedAppManager::mainQueueScheduler());
  nib.awake();
  p1AppDelegate& delegate = nib.delegate();
  delegate.attachToApplication(app);
  delegate.applicationWillFinishLaunching();
  nib.window().resize(1200, 800);
  nib.window().show();
  QCoreApplication::processEvents();
  RadialView* view = nib.radialController()->view();
  const int paintsBefore = view ? view->ringPaintCount() : 0;

  // The launch hands the command line's path on as a scan request.
  const auto start = Clock::now();
  delegate.applicationDidFinishLaunching();
  waitForWalkEnd();
  const double seconds = secondsSince(start);
  const int paints = (view ? view->ringPaintCount() : 0) - paintsBefore;
  std::printf("seconds=%.3f paints=%d\n", seconds, paints);
  return 0;
}

// The figures one scan process printed.
struct ScanFigures {
  double seconds = 0;
  double paints = 0;
};

double figureIn(const QString& output, const QString& name) {
  const QRegularExpressionMatch match = QRegularExpression(name + QStringLiteral("=([0-9.]+)")).match(output);
  return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Runs this program in `mode` on `folder`; ends the bench if it fails.
ScanFigures runScan(const char* mode, const char* folder) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QStringLiteral("/proc/self/exe"), {QString::fromLatin1(mode), QString::fromLocal8Bit(folder)});
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    std::fprintf(stderr, "bench_gui-scan: the %s scan failed\n", mode + 2);
    std::exit(1);
  }
  const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
  return {figureIn(output, QStringLiteral("seconds")), figureIn(output, QStringLiteral("paints"))};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int compareScans(const char* folder, int rounds) {
  runScan(kHeadlessMode, folder);
  std::vector<double> headless, window, ratios, paints;
  for (int round = 1; round <= rounds; ++round) {
    headless.push_back(runScan(kHeadlessMode, folder).seconds);
    const ScanFigures inWindow = runScan(kWindowMode, folder);
    window.push_back(inWindow.seconds);
    paints.push_back(inWindow.paints);
    ratios.push_back(window.back() / headless.back());
    std::fprintf(stderr, "round %d: seconds=%.3f headless_seconds=%.3f ratio=%.3f paints=%.0f\n", round,
                 window.back(), headless.back(), ratios.back(), paints.back());
  }
  std::printf("seconds=%.3f headless_seconds=%.3f ratio=%.3f paints=%.0f rounds=%d\n", median(window),
              median(headless), median(ratios), median(paints), rounds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == kHeadlessMode) return scanHeadless(argc, argv, argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == kWindowMode) return scanInWindow(argc, argv, argv[2]);
  const int rounds = argc == 3 ? std::atoi(argv[2]) : kDefaultRounds;
  if ((argc != 2 && argc != 3) || rounds < 1) {
    std::fprintf(stderr, "usage: %s FOLDER [ROUNDS]\n", argv[0]);
    return 2;
  }
  return compareScans(argv[1], rounds);
}
