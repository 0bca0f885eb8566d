/*
 * Runs both ends of a launch handshake between applications and hands incoming scan and segment
 * requests to the installed callbacks. The starting side calls prepareToAppLaunchingWithType,
 * waits for the announcement and posts the ask; the started side announces itself from
 * appWithTypeDidFinishLaunching and waits for that ask. Each wait is an observer that ends with
 * the first notification to pass the sender check, or on a timeout. The two command observers last
 * as long as the object. Callbacks and a command-line path must be set before
 * appWithTypeDidFinishLaunching, which reads them at once.
 */
#include "shell/StartScanningInLaunchedAppManager.h"

#include "shell/ScanRequestCheck.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QTimer>
#include <QtDebug>
#include <cmath>

const char* const StartScanningInLaunchedAppManager::kLaunchedAppDidFinishLaunching =
    "com.zelvane.LaunchedAppDidFinishLaunching";
const char* const StartScanningInLaunchedAppManager::kLaunchedAppAskToStartScanning =
    "com.zelvane.LaunchedAppAskToStartScanning";
const char* const StartScanningInLaunchedAppManager::kScanPathCommand = "ScanPathCommandFromExternalAppNotificationName";
const char* const StartScanningInLaunchedAppManager::kSegmentSelectionCommand =
    "SegmentSelectionCommandFromExternalAppNotificationName";

namespace {

// Asks for the QString type itself, so a missing key, a number or a byte array is refused, even
// where QVariant could convert the value to text.
bool holdsText(const QVariantMap& userInfo, const char* key) {
  const auto found = userInfo.constFind(QString::fromLatin1(key));
  return found != userInfo.constEnd() && found->typeId() == QMetaType::QString;
}

}  // namespace

StartScanningInLaunchedAppManager& StartScanningInLaunchedAppManager::shared() {
  // Allocated and not deleted, so the destructor does not run at exit, when the centre it would
  // call may already be destroyed.
  static auto* manager = new StartScanningInLaunchedAppManager(DistributedNotificationCenter::defaultCenter());
  return *manager;
}

StartScanningInLaunchedAppManager::Scheduler StartScanningInLaunchedAppManager::mainQueueScheduler() {
  return [](double seconds, std::function<void()> work) {
    // Rounds to whole milliseconds, so 0.0016 s becomes 2 and not 1. With the application as
    // context object, pending work is dropped once the application object is gone.
    QTimer::singleShot(static_cast<int>(std::lround(seconds * 1000)), QCoreApplication::instance(), std::move(work));
  };
}

StartScanningInLaunchedAppManager::SenderCheck StartScanningInLaunchedAppManager::sameUserCheck(
    const DistributedNotificationCenter& center) {
  // The check keeps a reference to the centre, which must outlive it. A sender whose user is
  // unknown is refused like one of another user.
  return [&center](const DistributedNotification& notification) {
    const std::optional<uint> user = center.senderUnixUser(notification.sender);
    return user && *user == ::getuid();
  };
}

StartScanningInLaunchedAppManager::StartScanningInLaunchedAppManager(DistributedNotificationCenter& center,
                                                                     Scheduler scheduler)
    : center_(center), scheduler_(std::move(scheduler)), senderCheck_(sameUserCheck(center)) {
  scanPathObserver_ = center_.addObserver(QString::fromLatin1(kScanPathCommand), [this](const auto& notification) {
    scanPathCommandFromExternalAppEvent(notification);
  });
  segmentObserver_ = center_.addObserver(QString::fromLatin1(kSegmentSelectionCommand),
                                         [this](const auto& notification) {
                                           segmentSelectionCommandFromExternalAppEvent(notification);
                                         });
}

StartScanningInLaunchedAppManager::~StartScanningInLaunchedAppManager() {
  *alive_ = false;
  // The observer lambdas hold a bare `this`, so each registration has to be withdrawn here.
  // Scheduled time-outs cannot be withdrawn; they notice the destroyed object through their weak
  // pointer to alive_.
  center_.removeObserver(scanPathObserver_);
  center_.removeObserver(segmentObserver_);
  stopListeningForStartScanning();
  for (const DistributedNotificationCenter::ObserverId id : std::as_const(launchObservers_)) center_.removeObserver(id);
}

// Both sides address each other by these strings, so they must agree between the applications. For
// a type outside 1 to 4 the callers neither announce nor listen.
std::optional<QString> StartScanningInLaunchedAppManager::startScanningIdentifierWithType(std::int32_t type) {
  switch (type) {
    case 1:
      return QStringLiteral("com.zelvane.OstrelIdentifierToStartScanning");
    case 2:
      return QStringLiteral("com.zelvane.PellorIdentifierToStartScanning");
    case 3:
      return QStringLiteral("com.zelvane.TrevantIdentifierToStartScanning");
    case 4:
      return QStringLiteral("com.zelvane.TamrinIdentifierToStartScanning");
    default:
      return std::nullopt;
  }
}

void StartScanningInLaunchedAppManager::appWithTypeDidFinishLaunching(std::int32_t type) {
  launchedAppType_ = type;
  // A path that is set replaces the handshake: nothing is announced, even when no scan callback is
  // installed and the path therefore stays stored.
  if (pathToScan_) {
    if (startScaningBlock_) {
      // Copied and cleared before any callback runs, so a callback that reads pathToScan() finds
      // it already used up.
      const QByteArray path = *pathToScan_;
      pathToScan_.reset();
      // The user named it: what keeps it from being scanned is said to them.
      if (const std::optional<QString> reason = ScanRequestCheck::whyNotAFolder(path)) {
        if (refusedPathBlock_) refusedPathBlock_(path, *reason);
      } else {
        // The path travels as bytes, because a file name need not be decodable text; the expected
        // type is passed along since the default is QString.
        passScanRequest({{QString::fromLatin1(ScanRequestCheck::kPathToScan), path}}, QStringLiteral("command line"),
                        QMetaType::QByteArray);
      }
    }
  } else if (const std::optional<QString> identifier = startScanningIdentifierWithType(type)) {
    // Listening starts before the announcement, or a quick reply could arrive with no observer in
    // place. It also relies on launchedAppType_ having been set above.
    subscribeToStartScanningForDuration(handshakeSeconds_);
    center_.post(QString::fromLatin1(kLaunchedAppDidFinishLaunching), *identifier);
  }
  // Comes after the scan request, so the callback for the segment runs second. The command is not
  // cleared by this.
  if (selectSegmentCommand_ && selectSegmentBlock_) {
    selectSegmentBlock_({{QString::fromLatin1(ScanRequestCheck::kSelectSegment), *selectSegmentCommand_}});
  }
}

void StartScanningInLaunchedAppManager::subscribeToStartScanningForDuration(double seconds) {
  const std::optional<QString> identifier = startScanningIdentifierWithType(launchedAppType_);
  if (!identifier) return;
  // Drops an earlier subscription first, so at most one is recorded and active.
  stopListeningForStartScanning();
  const auto id = center_.addObserver(
      QString::fromLatin1(kLaunchedAppAskToStartScanning),
      [this](const DistributedNotification& notification) { startScanningNotificationHandler(notification); },
      *identifier);
  startScanningObserver_ = id;
  scheduler_(seconds, [this, id, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    // A window opened at 0 s and renewed at 3 s gets its first time-out at 5 s; the id no longer
    // matches then, and the renewed window runs on to 8 s.
    if (startScanningObserver_ == id) stopListeningForStartScanning();
  });
}

void StartScanningInLaunchedAppManager::stopListeningForStartScanning() {
  if (!startScanningObserver_) return;
  center_.removeObserver(*startScanningObserver_);
  startScanningObserver_.reset();
}

void StartScanningInLaunchedAppManager::startScanningNotificationHandler(const DistributedNotification& notification) {
  // A stranger's reply neither counts nor uses up the handshake.
  if (!senderCheck_(notification)) return;
  // Ends the wait before the request is handed on, so one handshake yields at most one request. It
  // stays ended even if passScanRequest then refuses the path.
  stopListeningForStartScanning();
  passScanRequest(notification.userInfo, notification.sender);
}

void StartScanningInLaunchedAppManager::scanPathCommandFromExternalAppEvent(const DistributedNotification& notification) {
  // Without a text path or a callback the command is dropped silently, before the sender is looked
  // up.
  if (!holdsText(notification.userInfo, ScanRequestCheck::kPathToScan) || !startScaningBlock_) return;
  if (!senderCheck_(notification)) return;
  passScanRequest(notification.userInfo, notification.sender);
}

void StartScanningInLaunchedAppManager::segmentSelectionCommandFromExternalAppEvent(
    const DistributedNotification& notification) {
  if (!holdsText(notification.userInfo, ScanRequestCheck::kSelectSegment) || !selectSegmentBlock_) return;
  if (!senderCheck_(notification)) return;
  selectSegmentBlock_(notification.userInfo);
}

void StartScanningInLaunchedAppManager::passScanRequest(const QVariantMap& userInfo, const QString& origin,
                                                        QMetaType::Type pathType) {
  // Command line, handshake and external command all pass through here. The callback gets the map
  // the check returned, not the one that arrived.
  const std::optional<QVariantMap> accepted = ScanRequestCheck::acceptedScanRequest(userInfo, pathType);
  if (!accepted) {
    qWarning().noquote() << "Ignored a scan request from" << origin
                         << "whose pathToScan is not the path of an existing folder";
    return;
  }
  if (startScaningBlock_) startScaningBlock_(*accepted);
}

void StartScanningInLaunchedAppManager::prepareToAppLaunchingWithType(std::int32_t type) {
  const std::optional<QString> identifier = startScanningIdentifierWithType(type);
  if (!identifier) return;
  // Uses the constant 5 s; setHandshakeDuration changes the window of the started side only.
  subscribeToLaunchedAppDidFinishLaunchingForDuration(kHandshakeSeconds, *identifier);
}

void StartScanningInLaunchedAppManager::subscribeToLaunchedAppDidFinishLaunchingForDuration(
    double seconds, const QString& appIdentifier) {
  // The insert below overwrites the stored id, so the old observer must be removed first or
  // nothing could remove it later.
  if (const auto existing = launchObservers_.constFind(appIdentifier); existing != launchObservers_.constEnd()) {
    center_.removeObserver(*existing);
  }
  const auto id = center_.addObserver(
      QString::fromLatin1(kLaunchedAppDidFinishLaunching),
      [this](const DistributedNotification& notification) { launchedAppDidFinishLaunchingEvent(notification); },
      appIdentifier);
  launchObservers_.insert(appIdentifier, id);
  scheduler_(seconds, [this, id, appIdentifier, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    // Does nothing when the announcement already ended this subscription or a newer one took its
    // place under the same identifier.
    if (launchObservers_.value(appIdentifier) != id) return;
    center_.removeObserver(id);
    launchObservers_.remove(appIdentifier);
  });
}

void StartScanningInLaunchedAppManager::launchedAppDidFinishLaunchingEvent(const DistributedNotification& notification) {
  if (!senderCheck_(notification)) return;
  if (const auto existing = launchObservers_.constFind(notification.object); existing != launchObservers_.constEnd()) {
    center_.removeObserver(*existing);
    launchObservers_.remove(notification.object);
  }
  // The announcement's object is the sibling's identifier. Reusing it addresses the ask to the
  // object that sibling is listening on.
  center_.post(QString::fromLatin1(kLaunchedAppAskToStartScanning), notification.object);
}
