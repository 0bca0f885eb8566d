#pragma once

#include "desktop/DistributedNotificationCenter.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <optional>

// Speaks the protocol by which the maker's applications start one another
// and ask the started one to scan something, over the session's
// distributed notifications:
//
// - started side: after launch, unless the command line named a path, it
//   announces "com.zelvane.LaunchedAppDidFinishLaunching" with its own
//   identifier and, for the handshake window (5 s), obeys the first
//   "com.zelvane.LaunchedAppAskToStartScanning" addressed to that identifier;
// - starting side: before starting a sibling it listens for the sibling's
//   announcement and answers it with a scan request;
// - at any time: "ScanPathCommandFromExternalAppNotificationName" and
//   "SegmentSelectionCommandFromExternalAppNotificationName".
//
// Requests reach the two blocks the application installs. Only requests
// from processes of this same user are obeyed, and a "pathToScan" only when
// it is text naming an existing folder (passed on made absolute). The
// command line's path alone reaches the block as bytes, as the process was
// given it.
// Main thread only.
class StartScanningInLaunchedAppManager {
 public:
  using Block = std::function<void(const QVariantMap& userInfo)>;
  // Told the command line's folder that cannot be scanned, and why.
  using RefusedPathBlock = std::function<void(const QByteArray& path, const QString& reason)>;
  // Runs the work after the delay in seconds, on the main thread.
  using Scheduler = std::function<void(double seconds, std::function<void()> work)>;
  // Whether a notification comes from a process the application may obey.
  using SenderCheck = std::function<bool(const DistributedNotification& notification)>;

  static constexpr double kHandshakeSeconds = 5.0;
  static constexpr std::int32_t kOwnType = 3;

  static const char* const kLaunchedAppDidFinishLaunching;
  static const char* const kLaunchedAppAskToStartScanning;
  static const char* const kScanPathCommand;
  static const char* const kSegmentSelectionCommand;

  // The application's manager on the default centre, made on first use.
  static StartScanningInLaunchedAppManager& shared();
  static Scheduler mainQueueScheduler();
  // True for a sender the bus knows as a connection of this process's user.
  static SenderCheck sameUserCheck(const DistributedNotificationCenter& center);

  explicit StartScanningInLaunchedAppManager(DistributedNotificationCenter& center,
                                             Scheduler scheduler = mainQueueScheduler());
  ~StartScanningInLaunchedAppManager();
  StartScanningInLaunchedAppManager(const StartScanningInLaunchedAppManager&) = delete;
  StartScanningInLaunchedAppManager& operator=(const StartScanningInLaunchedAppManager&) = delete;

  std::int32_t launchedAppType() const { return launchedAppType_; }
  const std::optional<QByteArray>& pathToScan() const { return pathToScan_; }
  const std::optional<QString>& selectSegmentCommand() const { return selectSegmentCommand_; }
  void setStartScanPath(const std::optional<QByteArray>& path) { pathToScan_ = path; }
  void setSelectExternalSegmentCommand(const std::optional<QString>& name) { selectSegmentCommand_ = name; }
  void setStartScaningBlock(Block block) { startScaningBlock_ = std::move(block); }
  void setSelectSegmentBlock(Block block) { selectSegmentBlock_ = std::move(block); }
  void setRefusedPathBlock(RefusedPathBlock block) { refusedPathBlock_ = std::move(block); }
  void setSenderCheck(SenderCheck check) { senderCheck_ = std::move(check); }
  // The handshake window in seconds (5 unless set).
  void setHandshakeDuration(double seconds) { handshakeSeconds_ = seconds; }

  // The started side's handshake; the application calls it once after launch.
  void appWithTypeDidFinishLaunching(std::int32_t type);
  // The identifier of an application type 1 to 4, or none.
  static std::optional<QString> startScanningIdentifierWithType(std::int32_t type);
  // The starting side, just before a sibling of that type is started.
  void prepareToAppLaunchingWithType(std::int32_t type);

  void subscribeToStartScanningForDuration(double seconds);
  void subscribeToLaunchedAppDidFinishLaunchingForDuration(double seconds, const QString& appIdentifier);

  bool isListeningForStartScanning() const { return startScanningObserver_.has_value(); }
  bool isListeningForLaunchOf(const QString& appIdentifier) const { return launchObservers_.contains(appIdentifier); }

  void scanPathCommandFromExternalAppEvent(const DistributedNotification& notification);
  void segmentSelectionCommandFromExternalAppEvent(const DistributedNotification& notification);
  void startScanningNotificationHandler(const DistributedNotification& notification);
  void launchedAppDidFinishLaunchingEvent(const DistributedNotification& notification);

 private:
  // Hands a scan request on when it may be obeyed; `pathType` is the type its
  // "pathToScan" must have.
  void passScanRequest(const QVariantMap& userInfo, const QString& origin,
                       QMetaType::Type pathType = QMetaType::QString);
  void stopListeningForStartScanning();

  DistributedNotificationCenter& center_;
  Scheduler scheduler_;
  SenderCheck senderCheck_;
  double handshakeSeconds_ = kHandshakeSeconds;

  std::int32_t launchedAppType_ = 0;
  Block startScaningBlock_;
  Block selectSegmentBlock_;
  RefusedPathBlock refusedPathBlock_;
  std::optional<QByteArray> pathToScan_;
  std::optional<QString> selectSegmentCommand_;

  DistributedNotificationCenter::ObserverId scanPathObserver_ = 0;
  DistributedNotificationCenter::ObserverId segmentObserver_ = 0;
  std::optional<DistributedNotificationCenter::ObserverId> startScanningObserver_;
  QHash<QString, DistributedNotificationCenter::ObserverId> launchObservers_;
  // Tells a late time-out from the subscription it belonged to.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
