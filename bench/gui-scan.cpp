// Scans one folder twice in one run and prints one line:
//   seconds=S headless_seconds=S ratio=R paints=N
// First headless with the scan model alone (as bench/scan does, after one
// untimed scan that warms the file system's caches), then in the real main
// window on Qt's offscreen platform, asked by "pathToScan:" as on the
// command line. The window's scan is timed from the start request to the
// end of the walk; paints counts how often the diagram's rings were
// painted meanwhile.
#include <QApplication>
#include <QDBusConnection>
#include <chrono>
#include <cstdio>
#include <optional>

#include "FolderArgument.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "scan/CModel.h"
#include "shell/AppMainWindow.h"
#include "shell/LaunchArguments.h"
#include "shell/MainNib.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"

namespace {

using Clock = std::chrono::steady_clock;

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

double headlessSeconds(const QByteArray& path) {
  CModel model;
  // A folder scan, as in the window for a folder that is no mount point.
  model.setVolumeLookup([](const QByteArray&) { return std::optional<MountedVolumeRecord>(); });
  const auto start = Clock::now();
  model.StartWalkWithPath(path, 0, nullptr);
  waitForWalkEnd();
  return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (!acceptOneFolderArgument(argc, argv)) return 2;
  const QByteArray scanArgument = QByteArray(LaunchArguments::kPathToScanPrefix) + argv[1];
  const LaunchArguments arguments = LaunchArguments::parse(QByteArrayList{argv[0], scanArgument});
  QApplication app(argc, argv);
  // Nothing of the user's is read or written.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());

  // The headless scans run before the window exists, so that its
  // controllers never see their notifications.
  headlessSeconds(argv[1]);
  const double headless = headlessSeconds(argv[1]);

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

  std::printf("seconds=%.3f headless_seconds=%.3f ratio=%.3f paints=%d\n", seconds, headless, seconds / headless,
              paints);
  return 0;
}
