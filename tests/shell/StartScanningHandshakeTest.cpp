/*
 * Tests the notifications over D-Bus by which a launched application learns what to scan. The
 * fixture puts a manager on the application's center, lets a sibling center play the other
 * program, and records what the manager hands to its two blocks. A test posts as the sibling,
 * flushes the bus and then looks at the recorded maps. The tests cover the handshake at launch, a
 * path given at launch, the commands heard without a handshake, the check of the sender, and the
 * side that starts the other application.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <iostream>
#include <string>

#include "BusFixture.h"
#include "NewTestRun.h"
#include "TempDir.h"
#include "shell/StartScanningInLaunchedAppManager.h"

namespace {

// The identifier of type 3, the type the tests launch with. It is the object of the announcement,
// and a reply has to carry it as its object to be heard.
const QString kOwnIdentifier = QStringLiteral("com.zelvane.TrevantIdentifierToStartScanning");
// Spelled out here rather than taken from the manager, so that a changed name on the bus makes the
// tests fail.
const QString kDidFinishLaunching = QStringLiteral("com.zelvane.LaunchedAppDidFinishLaunching");
const QString kAskToStartScanning = QStringLiteral("com.zelvane.LaunchedAppAskToStartScanning");
const QString kScanPathCommand = QStringLiteral("ScanPathCommandFromExternalAppNotificationName");
const QString kSegmentCommand = QStringLiteral("SegmentSelectionCommandFromExternalAppNotificationName");

// Records each accepted request as the map its block received, so a test can tell "not called" (no
// entry) from "called without details" (an empty map).
class HandshakeTest : public BusFixture {
 protected:
  void SetUp() override {
    BusFixture::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function alone. Without this
    // check the manager would be built on a center that may not exist.
    if (IsSkipped() || HasFatalFailure()) return;
    manager_ = std::make_unique<StartScanningInLaunchedAppManager>(*appCenter_, scheduler_.function());
    manager_->setStartScaningBlock([this](const QVariantMap& info) { scans_.push_back(info); });
    manager_->setSelectSegmentBlock([this](const QVariantMap& info) { segments_.push_back(info); });
  }
  void TearDown() override {
    // The manager was built on appCenter_, so it has to go before the base fixture tears its side
    // down.
    manager_.reset();
    BusFixture::TearDown();
  }

  // Sends from the sibling and waits until the application has heard it.
  void siblingPosts(const QString& name, const QString& object, const QVariantMap& userInfo = {}) {
    siblingCenter_->post(name, object, userInfo);
    // Delivery is asynchronous: a check that nothing arrived means something only after this
    // flush. A failed ASSERT here leaves this helper, not the calling test.
    ASSERT_TRUE(flush(*siblingCenter_, *appCenter_));
  }

  TempDir dir_;
  // Keeps delayed calls until a test runs them, so the end of the reply window does not depend on
  // the clock.
  ManualScheduler scheduler_;
  std::unique_ptr<StartScanningInLaunchedAppManager> manager_;
  std::vector<QVariantMap> scans_;
  std::vector<QVariantMap> segments_;
};

TEST_F(HandshakeTest, AnnouncesTheLaunchAndObeysOnlyTheFirstReplyWithinTheWindow) {
  std::vector<DistributedNotification> announcements;
  siblingCenter_->addObserver(kDidFinishLaunching, [&](const auto& n) { announcements.push_back(n); });

  manager_->appWithTypeDidFinishLaunching(3);
  ASSERT_TRUE(processEventsUntil([&] { return !announcements.empty(); }));
  EXPECT_EQ(announcements[0].object, kOwnIdentifier);
  EXPECT_TRUE(announcements[0].userInfo.isEmpty());
  ASSERT_EQ(scheduler_.pending().size(), 1u);
  // The first half of a pending entry is its delay, here the length of the reply window.
  EXPECT_DOUBLE_EQ(scheduler_.pending()[0].first, 5.0);

  // A reply to another application is not for us.
  siblingPosts(kAskToStartScanning, QStringLiteral("com.zelvane.PellorIdentifierToStartScanning"));
  EXPECT_TRUE(scans_.empty());

  // Both replies are valid by themselves. The first one ends the handshake, so the second adds no
  // scan and the count stays at 1.
  siblingPosts(kAskToStartScanning, kOwnIdentifier, {{"pathToScan", dir_.qpath()}, {"softRescan", true}});
  siblingPosts(kAskToStartScanning, kOwnIdentifier);
  ASSERT_EQ(scans_.size(), 1u);
  EXPECT_EQ(scans_[0].value("pathToScan").toString(), dir_.qpath());
  EXPECT_TRUE(scans_[0].contains("softRescan"));
  EXPECT_FALSE(manager_->isListeningForStartScanning());
}

TEST_F(HandshakeTest, AReplyWithoutUserInformationAsksForTheStartupVolume) {
  manager_->appWithTypeDidFinishLaunching(3);
  siblingPosts(kAskToStartScanning, kOwnIdentifier);
  ASSERT_EQ(scans_.size(), 1u);
  // The block is called, with an empty map. The scan command further down differs: without user
  // information it is dropped.
  EXPECT_TRUE(scans_[0].isEmpty());
}

TEST_F(HandshakeTest, AReplyWhosePathIsBytesIsIgnored) {
  manager_->appWithTypeDidFinishLaunching(3);
  // The folder exists, so it is the type of the value that turns the reply away: over the bus a
  // path has to be text.
  siblingPosts(kAskToStartScanning, kOwnIdentifier, {{"pathToScan", QByteArray::fromStdString(dir_.path())}});
  EXPECT_TRUE(scans_.empty());
}

TEST_F(HandshakeTest, AReplyAfterTheWindowIsIgnored) {
  manager_->appWithTypeDidFinishLaunching(3);
  // Fires the window's timer by hand. The reply below is the one accepted in the tests above; its
  // lateness alone makes the difference.
  scheduler_.runAll();
  EXPECT_FALSE(manager_->isListeningForStartScanning());
  siblingPosts(kAskToStartScanning, kOwnIdentifier);
  EXPECT_TRUE(scans_.empty());
}

TEST_F(HandshakeTest, ALaunchWithAPathScansItAtOnceAndAnnouncesNothing) {
  bool announced = false;
  siblingCenter_->addObserver(kDidFinishLaunching, [&](const auto&) { announced = true; });
  // The command line's bytes, a name that is not UTF-8 among them.
  dir_.makeDir("sub\xff");
  // Leads through the new folder and back to dir_. Cleaning the path would drop the "/..", and a
  // trip through UTF-8 text would lose the 0xFF byte; either would break the comparison below.
  const QByteArray launchPath = QByteArray::fromStdString(dir_.file("sub\xff/.."));
  manager_->setStartScanPath(launchPath);
  manager_->setSelectExternalSegmentCommand(QStringLiteral("selectBiggest"));

  manager_->appWithTypeDidFinishLaunching(3);
  // No flush comes first: the block runs within the launch call itself.
  ASSERT_EQ(scans_.size(), 1u);
  // As written: paths are compared as exact text further on.
  EXPECT_EQ(scans_[0], (QVariantMap{{"pathToScan", launchPath}}));
  EXPECT_FALSE(manager_->pathToScan().has_value());
  ASSERT_EQ(segments_.size(), 1u);
  EXPECT_EQ(segments_[0], (QVariantMap{{"selectSegment", "selectBiggest"}}));
  // No timer is pending, since a launch that has its path opens no reply window.
  EXPECT_TRUE(scheduler_.pending().empty());
  // Flushes from the application to the sibling, the way an announcement would travel, so that the
  // check below cannot pass just because one is still under way.
  ASSERT_TRUE(flush(*appCenter_, *siblingCenter_));
  EXPECT_FALSE(announced);

  // The segment stays for the next launch; the path was handed over once.
  manager_->appWithTypeDidFinishLaunching(3);
  EXPECT_EQ(scans_.size(), 1u);
  EXPECT_EQ(segments_.size(), 2u);
}

TEST_F(HandshakeTest, ALaunchPathThatIsNoFolderIsDropped) {
  dir_.writeFile("file.txt", 3);
  for (const std::string& path : {dir_.file("missing"), dir_.file("file.txt")}) {
    manager_->setStartScanPath(QByteArray::fromStdString(path));
    manager_->appWithTypeDidFinishLaunching(3);
    // Refused paths are cleared too, so they do not wait for a later launch.
    EXPECT_FALSE(manager_->pathToScan().has_value()) << path;
  }
  EXPECT_TRUE(scans_.empty());
}

TEST_F(HandshakeTest, ThePathStaysUntilABlockTakesIt) {
  // With no block to take the path, the launch must not clear it.
  manager_->setStartScaningBlock(nullptr);
  manager_->setStartScanPath(QByteArray::fromStdString(dir_.path()));
  manager_->appWithTypeDidFinishLaunching(3);
  EXPECT_EQ(manager_->pathToScan(), QByteArray::fromStdString(dir_.path()));
}

TEST_F(HandshakeTest, TheAlwaysOnScanCommandAcceptsOnlyExistingFoldersAsText) {
  dir_.writeFile("file.txt", 3);
  dir_.makeDir("folder");
  struct Case {
    const char* name;
    QVariantMap userInfo;
    // Empty when the block must not be called at all; otherwise the exact map it must receive.
    std::optional<QVariantMap> passed;
  };
  const QString folder = dir_.qpath() + "/folder";
  // An accepted request passes on its whole map, so "home" comes through beside a folder, yet it
  // is no request by itself.
  const std::vector<Case> cases = {
      {"number", {{"pathToScan", 42}}, std::nullopt},
      {"home only", {{"home", true}}, std::nullopt},
      {"no user information", {}, std::nullopt},
      {"missing folder", {{"pathToScan", dir_.qpath() + "/missing"}}, std::nullopt},
      {"file", {{"pathToScan", dir_.qpath() + "/file.txt"}}, std::nullopt},
      {"empty text", {{"pathToScan", QString()}}, std::nullopt},
      // Bytes are for the command line alone.
      {"folder as bytes", {{"pathToScan", QFile::encodeName(folder)}}, std::nullopt},
      {"folder", {{"pathToScan", folder}}, QVariantMap{{"pathToScan", folder}}},
      // Not cleaned: "home/" is not the home folder to the receiver.
      {"trailing slash", {{"pathToScan", folder + "/"}}, QVariantMap{{"pathToScan", folder + "/"}}},
      {"unclean folder path", {{"pathToScan", folder + "//./"}}, QVariantMap{{"pathToScan", folder + "//./"}}},
      {"folder and home",
       {{"pathToScan", folder}, {"home", true}},
       QVariantMap{{"pathToScan", folder}, {"home", true}}},
  };
  for (const Case& testCase : cases) {
    scans_.clear();
    // No launch comes before this: the manager hears the command from its construction on, outside
    // any handshake.
    siblingPosts(kScanPathCommand, QString(), testCase.userInfo);
    if (testCase.passed) {
      ASSERT_EQ(scans_.size(), 1u) << testCase.name;
      EXPECT_EQ(scans_[0], *testCase.passed) << testCase.name;
    } else {
      EXPECT_TRUE(scans_.empty()) << testCase.name;
    }
  }
}

TEST_F(HandshakeTest, ARelativePathIsMadeAbsolute) {
  const QString previous = QDir::currentPath();
  // The manager runs in this same process, so "inner" is resolved against the folder set here.
  ASSERT_TRUE(QDir::setCurrent(dir_.qpath()));
  dir_.makeDir("inner");
  siblingPosts(kScanPathCommand, QString(), {{"pathToScan", "inner"}});
  // Put back after the flush, when the path has been resolved, and before the ASSERT below, which
  // could otherwise leave later tests in a temporary folder.
  QDir::setCurrent(previous);
  ASSERT_EQ(scans_.size(), 1u);
  EXPECT_EQ(scans_[0].value("pathToScan").toString(), dir_.qpath() + "/inner");
}

TEST_F(HandshakeTest, TheSegmentCommandNeedsATextSegment) {
  siblingPosts(kSegmentCommand, QString(), {{"selectSegment", 1}});
  siblingPosts(kSegmentCommand, QString(), {});
  siblingPosts(kSegmentCommand, QString(), {{"selectSegment", "selectBiggest"}});
  // Three posts, one accepted: the number 1 and the missing value are both dropped.
  ASSERT_EQ(segments_.size(), 1u);
  EXPECT_EQ(segments_[0].value("selectSegment").toString(), QStringLiteral("selectBiggest"));
}

TEST_F(HandshakeTest, RequestsFromSendersTheCheckRefusesAreDropped) {
  // One check covers the reply and both commands. The requests below are otherwise valid, so the
  // refusal alone can stop them.
  manager_->setSenderCheck([](const DistributedNotification&) { return false; });
  manager_->appWithTypeDidFinishLaunching(3);
  siblingPosts(kAskToStartScanning, kOwnIdentifier);
  siblingPosts(kScanPathCommand, QString(), {{"pathToScan", dir_.qpath()}});
  siblingPosts(kSegmentCommand, QString(), {{"selectSegment", "selectBiggest"}});
  EXPECT_TRUE(scans_.empty());
  EXPECT_TRUE(segments_.empty());
  // A refused reply does not use up the handshake.
  EXPECT_TRUE(manager_->isListeningForStartScanning());
}

TEST_F(HandshakeTest, AScanRequestFromAnotherUserIsDropped) {
  // Changing to another user takes root, and the bus has to be the one the tests started
  // themselves.
  if (::getuid() != 0 || !PrivateSessionBus::shared().isOwnDaemon()) {
    GTEST_SKIP() << "needs root to send as another user on the test's own bus";
  }
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) GTEST_SKIP() << "needs setpriv";
  QFile::setPermissions(dir_.qpath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
  // This test program, run as nobody, posts the request and stays on the
  // bus until told, so that the bus can still name its user.
  QProcess stranger;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The address also switches the Sender test on: without it that test skips itself.
  environment.insert(QStringLiteral("TREVANT_TEST_SEND_ADDRESS"), PrivateSessionBus::shared().address());
  environment.insert(QStringLiteral("TREVANT_TEST_SEND_PATH"), dir_.qpath());
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  stranger.setProcessEnvironment(environment);
  stranger.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", QCoreApplication::applicationFilePath(),
                           "--gtest_filter=ScanRequestFromAnotherUser.Sender"});
  // Output may come in pieces, so it is gathered until "sent" and its line end are in it, or until
  // a wait of ten seconds brings nothing more.
  QByteArray output;
  while (!output.contains("sent\n") && stranger.waitForReadyRead(10000)) output += stranger.readAllStandardOutput();
  ASSERT_TRUE(output.contains("sent\n")) << output.toStdString();

  // Posted only after the stranger reported its own post, so a single scan at the end means that
  // the earlier request was dropped and not merely late.
  siblingPosts(kScanPathCommand, QString(), {{"pathToScan", dir_.qpath() + "/"}});
  // Ends the stranger's wait for a line on its standard input, which lets it finish.
  stranger.closeWriteChannel();
  stranger.waitForFinished(10000);
  // The stranger's request reached the application before the sibling's,
  // whose path ends in a slash.
  ASSERT_EQ(scans_.size(), 1u);
  EXPECT_EQ(scans_[0].value("pathToScan").toString(), dir_.qpath() + "/");
}

// The test above, in a new run under a temporary folder only root may enter
// and under one whose path leaves no room for a socket address: the bus it
// sends on is one other users reach.
TEST(ScanRequestFromAnotherUser, IsDroppedUnderAnyTemporaryFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to send as another user";
  EXPECT_EQ(NewTestRun::temporaryFoldersFailing(QStringLiteral("HandshakeTest.AScanRequestFromAnotherUserIsDropped")),
            QStringList());
}

// The other side of the test above it: runs only when that test starts it.
TEST(ScanRequestFromAnotherUser, Sender) {
  const QString address = qEnvironmentVariable("TREVANT_TEST_SEND_ADDRESS");
  if (address.isEmpty()) GTEST_SKIP() << "runs only as the sender of another test";
  QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("stranger"));
  ASSERT_TRUE(connection.isConnected());
  DistributedNotificationCenter center(connection);
  ASSERT_TRUE(center.post(kScanPathCommand, QString(), {{"pathToScan", qEnvironmentVariable("TREVANT_TEST_SEND_PATH")}}));
  // A round trip to the bus: the post has left before the answer comes.
  connection.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
  std::fputs("sent\n", stdout);
  // Standard output is a pipe here and is buffered in full; without the flush the parent would
  // wait for a line that has not left.
  std::fflush(stdout);
  std::string line;
  // Blocks until the parent closes its end, which keeps the connection open until then.
  std::getline(std::cin, line);
}

TEST_F(HandshakeTest, TheStartingSideAnswersTheSiblingsAnnouncementOnce) {
  // A second manager, on the sibling's center, plays the application that starts the other one.
  StartScanningInLaunchedAppManager starter(*siblingCenter_, scheduler_.function());
  std::vector<DistributedNotification> asks;
  appCenter_->addObserver(kAskToStartScanning, [&](const auto& n) { asks.push_back(n); });

  starter.prepareToAppLaunchingWithType(3);
  EXPECT_TRUE(starter.isListeningForLaunchOf(kOwnIdentifier));
  appCenter_->post(kDidFinishLaunching, kOwnIdentifier);
  appCenter_->post(kDidFinishLaunching, kOwnIdentifier);
  // The order of the two flushes follows the exchange: the announcements reach the sibling first,
  // then its answer comes back.
  ASSERT_TRUE(flush(*appCenter_, *siblingCenter_));
  ASSERT_TRUE(flush(*siblingCenter_, *appCenter_));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].object, kOwnIdentifier);
  // The starter was given no path, so it asks with an empty map, which the launched side takes as
  // the startup volume.
  EXPECT_TRUE(asks[0].userInfo.isEmpty());
  EXPECT_FALSE(starter.isListeningForLaunchOf(kOwnIdentifier));
}

TEST_F(HandshakeTest, TypesOutsideTheTableHaveNoIdentifier) {
  EXPECT_FALSE(StartScanningInLaunchedAppManager::startScanningIdentifierWithType(0));
  EXPECT_FALSE(StartScanningInLaunchedAppManager::startScanningIdentifierWithType(5));
  EXPECT_EQ(StartScanningInLaunchedAppManager::startScanningIdentifierWithType(1),
            QStringLiteral("com.zelvane.OstrelIdentifierToStartScanning"));
  manager_->prepareToAppLaunchingWithType(5);
  // An unknown type starts no wait, so no timer is left behind.
  EXPECT_TRUE(scheduler_.pending().empty());
}

}  // namespace
