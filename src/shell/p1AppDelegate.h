#pragma once

#include "shell/ScanCommandsReceiver.h"

#include <QByteArrayList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "shell/AdminPasswordDialog.h"
#include "shell/AppMainWindow.h"
#include "shell/ScriptsFolderAccessSheet.h"
class PrivacyPolicyWindowPresenter;
class QGuiApplication;
class StartScanningInLaunchedAppManager;

// The application's delegate: sets up process-wide appearance at launch,
// runs the launch handshake with sibling applications and turns their
// requests into scan commands, scans folders opened with the application,
// and republishes the application's life-cycle events as notifications
// ("applicationActivated", "applicationIsDeactivating",
// "applicationWillTerminate", and "NSApplicationDidBecomeActiveNotification"
// and "NSApplicationDidResignActiveNotification" for the purgeable-space
// cleaner). Its scan commands go to the diagram
// controller, never to the main window controller directly. Main thread.
class p1AppDelegate : public QObject {
  Q_OBJECT

 public:
  // Runs the work after the delay in seconds, on the main thread.
  using Scheduler = std::function<void(double seconds, std::function<void()> work)>;

  // What the launch asks of other parts of the application; each may be
  // left empty.
  struct LaunchServices {
    // Shows the news window when there is fresh news (8 s after launch).
    std::function<void()> onGoodMomentToAutoShowNews;
    // Gives every alert shown afterwards the application's style.
    std::function<void()> applyAlertStyles;
    // Starts the crash reporter.
    std::function<void()> startCrashReporter;
    // Makes the rate dialog's controller.
    std::function<void()> createRateWindowController;
  };

  static constexpr double kNewsCheckDelay = 8.0;
  static constexpr double kOpenedFilesDelay = 0.3;

  // The application's delegate, once made.
  static p1AppDelegate* shared();

  explicit p1AppDelegate(StartScanningInLaunchedAppManager& launchManager, Scheduler scheduler,
                         QObject* parent = nullptr);
  ~p1AppDelegate() override;

  AppMainWindow* window() const { return window_; }
  void setWindow(AppMainWindow* window) { window_ = window; }
  std::shared_ptr<ScanCommandsReceiver> radialController() const { return m_RadialController.lock(); }
  void setRadialController(const std::weak_ptr<ScanCommandsReceiver>& controller) { m_RadialController = controller; }
  LaunchServices& launchServices() { return launchServices_; }
  // A presenter of the privacy window, should the application ever ask
  // for acceptance; nothing sets it today.
  const std::shared_ptr<PrivacyPolicyWindowPresenter>& privacyPolicyPresenter() const { return privacyPolicyPresenter_; }
  void setPrivacyPolicyPresenter(std::shared_ptr<PrivacyPolicyWindowPresenter> presenter) {
    privacyPolicyPresenter_ = std::move(presenter);
  }
  // The user's home folder, as the sidebar knows it, unless set.
  void setHomeDirectory(const QString& path) { homeDirectory_ = path; }
  const QString& homeDirectory() const { return homeDirectory_; }

  // Follows the application's state changes and its quitting.
  void attachToApplication(QGuiApplication& application);

  void awakeFromNib();
  void applicationWillFinishLaunching();
  void applicationDidFinishLaunching();
  void tellOtherApplicationsThatAppStarted();

  // A scan request of the handshake, another process or the command line,
  // acted on later on the main thread. Its "pathToScan" is text, or bytes
  // from the command line (the launch manager lets no other process's bytes
  // through); any other value is ignored.
  void startScanRequest(const QVariantMap& userInfo);
  void selectSegmentRequest(const QVariantMap& userInfo);

  // Scans a folder opened with the application; false (nothing done) for a
  // path that is no existing folder.
  bool applicationOpenFile(const QString& path);
  // Scans the existing folders among the paths a little later, the first
  // first; false when any path was not an existing folder (those are
  // reported and left out).
  bool applicationOpenFiles(const QByteArrayList& paths);
  // A folder the user named (on the command line, or opened with the
  // application) that cannot be scanned: the window's "Cannot scan the
  // folder" alert names it and says why, as does the program's output.
  void reportUnscannableFolder(const QByteArray& path, const QString& reason);

  bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
  void applicationDidBecomeActive();
  void applicationWillResignActive();
  void applicationWillHide();
  void applicationWillTerminate();
  // The copy command that no view took.
  void copy();

 private:
  void onApplicationStateChanged(Qt::ApplicationState state);

  StartScanningInLaunchedAppManager& launchManager_;
  Scheduler scheduler_;
  QPointer<AppMainWindow> window_;
  std::weak_ptr<ScanCommandsReceiver> m_RadialController;
  LaunchServices launchServices_;
  std::shared_ptr<PrivacyPolicyWindowPresenter> privacyPolicyPresenter_;
  QString homeDirectory_;
  // Asks for the administrator password on the main window.
  std::shared_ptr<AdminPasswordDialog> passwordPrompt_;
  std::shared_ptr<ScriptsFolderAccessSheet> folderAccessSheet_;
  Qt::ApplicationState applicationState_ = Qt::ApplicationInactive;
};
