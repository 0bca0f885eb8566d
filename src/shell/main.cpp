#include "appstyle/AlertsStylesApplyer.h"
#include "appstyle/ApplicationPalette.h"
#include "promo/PromotionCover.h"
#include "promo/RateWindowController.h"
#include "runtime/BuildInfo.h"
#include "runtime/ProcessDumpability.h"
#include "runtime/TerminationSignals.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/FirstFrameTimestamp.h"
#include "shell/LaunchArguments.h"
#include "shell/MainNib.h"
#include "shell/MainWindowCascade.h"
#include "shell/SharedServices.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "tasks/TaskFolders.h"
#include "transfer/TransferFolders.h"
#include "uikit/ResourceImages.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
  // Before anything else: no other process of the user may attach a
  // debugger, read this one's memory or open its descriptors again through
  // /proc, where the administrator password and the root shell loop's
  // channel will live.
  ProcessDumpability::forbid();
  QApplication app(argc, argv);
  // The command line is read once the application object took out Qt's own
  // options, so that a value of one ("-platform offscreen") is not taken for
  // a folder.
  const LaunchArguments arguments = LaunchArguments::parse(argc, argv);
  QApplication::setApplicationName(BuildInfo::kAppName);
  QApplication::setApplicationVersion(BuildInfo::kShortVersion);
  QApplication::setDesktopFileName(BuildInfo::kBundleIdentifier);
  QApplication::setWindowIcon(ResourceImages::imageNamed(QStringLiteral("AppIcon")));
  ApplicationPalette::apply();
  UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(JsonFileUserDefaults::defaultFilePath()));
  // Hidden copies left by a move or copy that was killed go before anything
  // is scanned again.
  TransferFolders::sweepRecordedInBackground();
  // So do the task folders of runs that quit or were killed while a task ran.
  TaskFolders::sweepStandardInBackground();
  // The end of the session and Ctrl+C quit the normal way.
  TerminationSignals::install([](int) { QCoreApplication::quit(); });

  StartScanningInLaunchedAppManager& launchManager = StartScanningInLaunchedAppManager::shared();
  arguments.apply(launchManager, &SharedServices::shared);

  MainNib nib(launchManager, StartScanningInLaunchedAppManager::mainQueueScheduler());
  nib.awake();
  p1AppDelegate& delegate = nib.delegate();
  QApplication::setQuitOnLastWindowClosed(delegate.applicationShouldTerminateAfterLastWindowClosed());
  delegate.attachToApplication(app);
  delegate.launchServices().applyAlertStyles = [] { AlertsStylesApplyer::applyStylesToAlers(); };
  delegate.launchServices().onGoodMomentToAutoShowNews = [] { PromotionCover::shared().onGoodMomentToAutoShowNews(); };
  // Made once and kept by itself; nothing shows the rate window.
  delegate.launchServices().createRateWindowController = [] { RateWindowController::sharedInstance(); };

  // The promotion layer starts fetching its feeds now, so fresh news is
  // known by the time the delegate asks for it, eight seconds later.
  PromotionCover::shared();
  delegate.applicationWillFinishLaunching();
  for (const LaunchArguments::RefusedPath& refused : arguments.refusedPaths) {
    delegate.reportUnscannableFolder(refused.argument, refused.reason);
  }
  if (!arguments.openedPaths.isEmpty()) delegate.applicationOpenFiles(arguments.openedPaths);
  // Another instance's window may already sit where this one would open.
  MainWindowCascade cascade(nib.window(), std::make_unique<OpenWindowPlaces>());
  cascade.place();
  FirstFrameTimestamp::watch(nib.window());
  nib.window().show();
  delegate.applicationDidFinishLaunching();
  return app.exec();
}
