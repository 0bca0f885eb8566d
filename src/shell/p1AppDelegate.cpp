/*
 * Carries the application's life cycle and outside scan requests to the window, the notification
 * centre and the scan receiver. At launch it installs the script prompts, then runs the launch
 * hooks, and only after that registers with the launch manager to take requests. Requests are
 * checked or sorted by their keys here, then passed to a receiver held weakly, so they lapse when
 * it is gone. Work put off to a later turn or a timer holds a QPointer to the delegate and does
 * nothing once the delegate is destroyed.
 */
#include "shell/p1AppDelegate.h"

#include "appstyle/MarkupTextStyler.h"
#include "foundation/PathsGenerator.h"
#include "runtime/MainThread.h"
#include "runtime/NotificationCenter.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/CSTreeControllerLocalizable.h"
#include "shell/CannotScanWarning.h"
#include "shell/ScanRequestCheck.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "tasks/AppleScriptsManager2.h"
#include "uikit/ZVAlert.h"

#include <QFile>
#include <QGuiApplication>

namespace {

// The QPointer turns null by itself when the delegate is destroyed, so the shared accessor never
// returns a dangling pointer.
QPointer<p1AppDelegate>& sharedDelegate() {
  static QPointer<p1AppDelegate> delegate;
  return delegate;
}

// Hooks are optional: calling an empty std::function would throw, so an unset one is skipped.
void run(const std::function<void()>& work) {
  if (work) work();
}

// The bytes of a requested path: of its text, or as the command line gave
// them; none for any other value.
std::optional<QByteArray> requestedPath(const QVariant& value) {
  // Text is encoded the way Qt encodes file names, while bytes pass unchanged, so a name that is
  // not valid text still reaches the scan intact.
  if (value.typeId() == QMetaType::QString) return QFile::encodeName(value.toString());
  if (value.typeId() == QMetaType::QByteArray) return value.toByteArray();
  return std::nullopt;
}

}  // namespace

p1AppDelegate* p1AppDelegate::shared() { return sharedDelegate(); }

p1AppDelegate::p1AppDelegate(StartScanningInLaunchedAppManager& launchManager, Scheduler scheduler, QObject* parent)
    : QObject(parent),
      launchManager_(launchManager),
      scheduler_(std::move(scheduler)),
      homeDirectory_(PathsGenerator::GetInstance().getHomeDirectory()) {
  // The first delegate becomes the shared one; another made while it lives does not replace it.
  if (!sharedDelegate()) sharedDelegate() = this;
}

// The launch manager is held by reference and must outlive this object. Its blocks are cleared so
// that it keeps none that belong to a destroyed delegate.
p1AppDelegate::~p1AppDelegate() {
  launchManager_.setStartScaningBlock(nullptr);
  launchManager_.setSelectSegmentBlock(nullptr);
  launchManager_.setRefusedPathBlock(nullptr);
}

void p1AppDelegate::attachToApplication(QGuiApplication& application) {
  // The present state is stored before connecting, so the first change is compared with the real
  // state and not with a default.
  applicationState_ = application.applicationState();
  connect(&application, &QGuiApplication::applicationStateChanged, this, &p1AppDelegate::onApplicationStateChanged);
  connect(&application, &QCoreApplication::aboutToQuit, this, &p1AppDelegate::applicationWillTerminate);
}

void p1AppDelegate::awakeFromNib() {
  // Before any styler is built: the system font's own tracking is cancelled
  // wherever a styler sets it.
  MarkupTextStyler::setUseSystemFontInterpolation(true);
}

void p1AppDelegate::applicationWillFinishLaunching() {
  UserDefaults::standard()->setValue(QStringLiteral("NSFullScreenMenuItemEverywhere"), false);
  if (window_) window_->setMovableByWindowBackground(true);
  QPointer<p1AppDelegate> self = this;
  // The window is looked up each time a parent is asked for, not now, so the prompt follows the
  // delegate's current window and gets null once the delegate is gone.
  passwordPrompt_ = std::make_shared<AdminPasswordDialog>([self]() -> QWidget* { return self ? self->window() : nullptr; });
  AppleScriptsManager2::shared().setAdminPasswordPrompt(passwordPrompt_);
  folderAccessSheet_ =
      std::make_shared<ScriptsFolderAccessSheet>([self]() -> QWidget* { return self ? self->window() : nullptr; });
  AppleScriptsManager2::shared().setScriptsFolderAccessPanel(folderAccessSheet_);
  // The hook is read when the delay ends, so one assigned after this call still runs.
  scheduler_(kNewsCheckDelay, [self] {
    if (self) run(self->launchServices_.onGoodMomentToAutoShowNews);
  });
}

void p1AppDelegate::applicationDidFinishLaunching() {
  run(launchServices_.applyAlertStyles);
  run(launchServices_.startCrashReporter);
  run(launchServices_.createRateWindowController);
  QPointer<p1AppDelegate> self = this;
  MainThread::dispatchAsync([self] {
    if (self) self->tellOtherApplicationsThatAppStarted();
  });
}

// The three blocks are set before this application's type is announced, so a request handed over
// in response finds them in place.
void p1AppDelegate::tellOtherApplicationsThatAppStarted() {
  QPointer<p1AppDelegate> self = this;
  launchManager_.setStartScaningBlock([self](const QVariantMap& userInfo) {
    if (self) self->startScanRequest(userInfo);
  });
  launchManager_.setSelectSegmentBlock([self](const QVariantMap& userInfo) {
    if (self) self->selectSegmentRequest(userInfo);
  });
  launchManager_.setRefusedPathBlock([self](const QByteArray& path, const QString& reason) {
    if (self) self->reportUnscannableFolder(path, reason);
  });
  launchManager_.appWithTypeDidFinishLaunching(StartScanningInLaunchedAppManager::kOwnType);
}

// Keys are tried in order: the home key wins even if a path is also given, no path key means the
// root volume, and a path that is neither text nor bytes is dropped. For the home and soft-rescan
// keys only their presence counts, not their value. The work is posted to the main thread, so the
// receiver is looked up when it runs.
void p1AppDelegate::startScanRequest(const QVariantMap& userInfo) {
  QPointer<p1AppDelegate> self = this;
  MainThread::dispatchAsync([self, userInfo] {
    if (!self) return;
    const std::shared_ptr<ScanCommandsReceiver> receiver = self->m_RadialController.lock();
    if (!receiver) return;
    const QString pathKey = QString::fromLatin1(ScanRequestCheck::kPathToScan);
    if (userInfo.contains(QString::fromLatin1(ScanRequestCheck::kHome))) {
      receiver->startScanHomeFolder();
    } else if (!userInfo.contains(pathKey)) {
      receiver->startScanRootVolume();
    } else if (const std::optional<QByteArray> path = requestedPath(userInfo.value(pathKey)); !path) {
      // The comparison with the home folder is byte for byte, which is why both sides are in
      // encoded form.
      return;
    } else if (*path == QFile::encodeName(self->homeDirectory_)) {
      receiver->startSoftScanHomeFolder(userInfo.contains(QString::fromLatin1(ScanRequestCheck::kSoftRescan)));
    } else {
      receiver->startScanFolder(*path);
    }
  });
}

// Both "selectSegment:selectBiggest" and plain "selectBiggest" end up as "selectBiggest" and
// switch the table; any other text is ignored.
void p1AppDelegate::selectSegmentRequest(const QVariantMap& userInfo) {
  const QVariant value = userInfo.value(QString::fromLatin1(ScanRequestCheck::kSelectSegment));
  if (value.typeId() != QMetaType::QString) return;
  QString segment = value.toString();
  segment.remove(QStringLiteral("selectSegment:"));
  if (segment != QLatin1String("selectBiggest")) return;
  if (const std::shared_ptr<ScanCommandsReceiver> receiver = m_RadialController.lock()) receiver->switch2BiggestTable();
}

// The result tells whether the path is an existing folder, not whether a scan began: with no
// receiver it is still true.
bool p1AppDelegate::applicationOpenFile(const QString& path) {
  const std::optional<QByteArray> folder = ScanRequestCheck::existingFolder(QFile::encodeName(path));
  if (!folder) {
    reportUnscannableFolder(QFile::encodeName(path),
                            ScanRequestCheck::whyNotAFolder(QFile::encodeName(path)).value_or(QString()));
    return false;
  }
  if (const std::shared_ptr<ScanCommandsReceiver> receiver = m_RadialController.lock()) {
    receiver->startScanFolder(*folder);
  }
  return true;
}

// Good folders are scanned even when others are refused. Given one folder and one missing path,
// the missing one is reported, the folder is queued and the result is false. An empty list gives
// true and schedules nothing.
bool p1AppDelegate::applicationOpenFiles(const QByteArrayList& paths) {
  std::vector<QByteArray> folders;
  bool allOpened = true;
  for (const QByteArray& path : paths) {
    if (const std::optional<QByteArray> folder = ScanRequestCheck::existingFolder(path)) {
      folders.push_back(*folder);
    } else {
      reportUnscannableFolder(path, ScanRequestCheck::whyNotAFolder(path).value_or(QString()));
      allOpened = false;
    }
  }
  if (folders.empty()) return allOpened;
  QPointer<p1AppDelegate> self = this;
  // The list is captured by value because the local one is gone by the time the delay ends.
  scheduler_(kOpenedFilesDelay, [self, folders] {
    if (!self) return;
    if (const std::shared_ptr<ScanCommandsReceiver> receiver = self->m_RadialController.lock()) {
      receiver->addFoldersAndScanFirst(folders);
    }
  });
  return allOpened;
}

// The warning is printed at once with the raw bytes; the sheet comes later with the decoded path,
// and is left out if there is no window by then.
void p1AppDelegate::reportUnscannableFolder(const QByteArray& path, const QString& reason) {
  const QString shownPath = QFile::decodeName(path);
  CannotScanWarning::print(path, reason);
  // Over the window once the event loop runs: at launch it is not shown yet.
  QPointer<p1AppDelegate> self = this;
  MainThread::dispatchAsync([self, shownPath, reason] {
    if (!self || !self->window_) return;
    const std::shared_ptr<ZVAlert> alert = ZVAlert::make();
    alert->addButton(CSTreeControllerLocalizable::cannotReadTheFolderOkBtn());
    alert->setMessageText(CSTreeControllerLocalizable::cannotScanTheFolderM());
    // The alert's texts are markup: a "<" or "&" in the path stays text.
    alert->setInformativeText(CSTreeControllerLocalizable::cannotScanTheGivenFolderIForPath(
        MarkupTextStyler::prepareString(shownPath), MarkupTextStyler::prepareString(reason)));
    alert->beginSheet(*self->window_);
  });
}

// Acts on transitions, so a repeated state does nothing. Going from active straight to hidden
// calls both the resign and the hide handler, and "applicationIsDeactivating" is then posted
// twice; from inactive to hidden it is posted once.
void p1AppDelegate::onApplicationStateChanged(Qt::ApplicationState state) {
  const Qt::ApplicationState previous = applicationState_;
  applicationState_ = state;
  if (state == Qt::ApplicationActive && previous != Qt::ApplicationActive) applicationDidBecomeActive();
  if (previous == Qt::ApplicationActive && state != Qt::ApplicationActive) applicationWillResignActive();
  if (state == Qt::ApplicationHidden && previous != Qt::ApplicationHidden) applicationWillHide();
}

void p1AppDelegate::applicationDidBecomeActive() {
  NotificationCenter::defaultCenter().post(QStringLiteral("applicationActivated"));
  NotificationCenter::defaultCenter().post(QStringLiteral("NSApplicationDidBecomeActiveNotification"));
  // A window that is already visible is left alone, so activation does not change its stacking.
  if (window_ && !window_->isVisible()) {
    window_->show();
    window_->raise();
    window_->activateWindow();
  }
}

void p1AppDelegate::applicationWillResignActive() {
  NotificationCenter::defaultCenter().post(QStringLiteral("applicationIsDeactivating"));
  NotificationCenter::defaultCenter().post(QStringLiteral("NSApplicationDidResignActiveNotification"));
}

void p1AppDelegate::applicationWillHide() {
  NotificationCenter::defaultCenter().post(QStringLiteral("applicationIsDeactivating"));
}

// Connected to aboutToQuit, so listeners run while the application object still exists.
void p1AppDelegate::applicationWillTerminate() {
  NotificationCenter::defaultCenter().post(QStringLiteral("applicationWillTerminate"));
}

void p1AppDelegate::copy() {
  if (const std::shared_ptr<ScanCommandsReceiver> receiver = m_RadialController.lock()) receiver->copy();
}
