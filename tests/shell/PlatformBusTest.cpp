/*
 * Runs two kinds of D-Bus broadcast over a live bus, then checks that process signals are handed
 * to a callback. Senders and listeners sit on different connections, so what a test sees has
 * travelled through the bus. Delivery is asynchronous: a test either pumps the event loop until
 * the expected entry arrives, or flushes from sender to receiver first, which is what makes a
 * count that stayed put meaningful.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QObject>
#include <csignal>

#include "BusFixture.h"
#include "desktop/LauncherEntry.h"
#include "runtime/TerminationSignals.h"

namespace {

using DistributedNotificationCenterTest = BusFixture;

TEST_F(DistributedNotificationCenterTest, CarriesNameObjectUserInformationAndSender) {
  std::vector<DistributedNotification> heard;
  appCenter_->addObserver(QStringLiteral("Greeting"), [&](const auto& n) { heard.push_back(n); });
  // A string, an integer and a boolean, so that the map comparison covers more than text.
  const QVariantMap userInfo{{"text", "hello"}, {"number", 7}, {"flag", true}};
  ASSERT_TRUE(siblingCenter_->post(QStringLiteral("Greeting"), QStringLiteral("someone"), userInfo));
  ASSERT_TRUE(processEventsUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard[0].name, QStringLiteral("Greeting"));
  EXPECT_EQ(heard[0].object, QStringLiteral("someone"));
  EXPECT_EQ(heard[0].userInfo, userInfo);
  EXPECT_EQ(heard[0].sender, siblingConnection_->baseService());
  EXPECT_EQ(appCenter_->senderUnixUser(heard[0].sender), ::getuid());
  // Well formed as a unique name, but with no such connection to look up. The result has to be an
  // empty optional, since a plain 0 would read as root's user id.
  EXPECT_FALSE(appCenter_->senderUnixUser(QStringLiteral(":1.99999")).has_value());
}

TEST_F(DistributedNotificationCenterTest, AnObjectFilterAndRemovalAreHonoured) {
  int forAnyone = 0;
  int forMe = 0;
  appCenter_->addObserver(QStringLiteral("Ping"), [&](const auto&) { ++forAnyone; });
  const auto mine = appCenter_->addObserver(
      QStringLiteral("Ping"), [&](const auto&) { ++forMe; }, QStringLiteral("me"));
  // One post for "me", one for "other" and one without an object: the unfiltered observer counts
  // all three, the filtered one only the first.
  siblingCenter_->post(QStringLiteral("Ping"), QStringLiteral("me"));
  siblingCenter_->post(QStringLiteral("Ping"), QStringLiteral("other"));
  siblingCenter_->post(QStringLiteral("Ping"));
  ASSERT_TRUE(flush(*siblingCenter_, *appCenter_));
  EXPECT_EQ(forAnyone, 3);
  EXPECT_EQ(forMe, 1);
  appCenter_->removeObserver(mine);
  siblingCenter_->post(QStringLiteral("Ping"), QStringLiteral("me"));
  // Without the flush the unchanged count would also pass while the post was still on its way.
  ASSERT_TRUE(flush(*siblingCenter_, *appCenter_));
  EXPECT_EQ(forMe, 1);
}

TEST_F(DistributedNotificationCenterTest, SignalsOfAnotherShapeAreIgnored) {
  int heard = 0;
  appCenter_->addObserver(QStringLiteral("Odd"), [&](const auto&) { ++heard; });
  QDBusMessage odd = QDBusMessage::createSignal(QString::fromLatin1(DistributedNotificationCenter::kPath),
                                                QString::fromLatin1(DistributedNotificationCenter::kInterface),
                                                QString::fromLatin1(DistributedNotificationCenter::kMember));
  // Path, interface, member and the leading name all fit the observer, so only the shape of the
  // arguments, an integer as the second one, can keep the count at zero.
  odd << QStringLiteral("Odd") << 5;
  siblingConnection_->send(odd);
  ASSERT_TRUE(flush(*siblingCenter_, *appCenter_));
  EXPECT_EQ(heard, 0);
}

TEST(DistributedNotificationCenterWithoutBus, PostsNothingAndFailsQuietly) {
  // Wraps a connection name that was never opened, which Qt treats as a disconnected connection;
  // no bus is needed, hence no fixture.
  DistributedNotificationCenter center{QDBusConnection(QStringLiteral("not-connected"))};
  EXPECT_FALSE(center.isConnected());
  EXPECT_FALSE(center.post(QStringLiteral("Anything")));
  EXPECT_FALSE(center.senderUnixUser(QStringLiteral(":1.1")).has_value());
}

// Hears the launcher's progress signal on a connection of its own.
class LauncherListener : public QObject {
  Q_OBJECT

 public:
  explicit LauncherListener(const QDBusConnection& connection) : connection_(connection) {
    // Empty service and path match any sender and any object, leaving interface and member to
    // select the signal. Waiting for the match rule here means a broadcast sent right after
    // construction is not lost.
    connection_.connect(QString(), QString(), QString::fromLatin1(LauncherEntry::kInterface),
                        QString::fromLatin1(LauncherEntry::kMember), this, SLOT(onUpdate(QDBusMessage)));
    PrivateSessionBus::waitForMatchRules(connection_);
  }
  std::vector<std::pair<QString, QVariantMap>> updates;

 public slots:
  void onUpdate(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    QVariantMap properties;
    // The property map arrives still marshalled as a QDBusArgument and has to be streamed out by
    // hand.
    arguments.value(1).value<QDBusArgument>() >> properties;
    updates.emplace_back(arguments.value(0).toString(), properties);
  }

 private:
  QDBusConnection connection_;
};

using LauncherEntryTest = BusFixture;

TEST_F(LauncherEntryTest, SendsTheProgressForTheApplicationsDesktopEntry) {
  LauncherListener listener(*siblingConnection_);
  LauncherEntry entry(*appConnection_, LauncherEntry::applicationUri());
  EXPECT_EQ(entry.appUri(), QStringLiteral("application://com.zelvane.trevant.desktop"));
  ASSERT_TRUE(entry.update(0.25, true));
  // Beyond full on purpose: 1.7 has to arrive as 1.0.
  ASSERT_TRUE(entry.update(1.7, true));
  ASSERT_TRUE(entry.update(0.5, false));
  ASSERT_TRUE(processEventsUntil([&] { return listener.updates.size() == 3; }));
  EXPECT_EQ(listener.updates[0].first, entry.appUri());
  EXPECT_DOUBLE_EQ(listener.updates[0].second.value("progress").toDouble(), 0.25);
  EXPECT_TRUE(listener.updates[0].second.value("progress-visible").toBool());
  EXPECT_DOUBLE_EQ(listener.updates[1].second.value("progress").toDouble(), 1.0);
  EXPECT_FALSE(listener.updates[2].second.value("progress-visible").toBool());
}

TEST(TerminationSignals, EachEndingSignalReachesTheMainThreadHandler) {
  // Outlives the test: the handler stays installed for the program.
  static std::vector<int> received;
  // The second install is refused, so the first callback stays in place and the loop below can
  // rely on it.
  ASSERT_TRUE(TerminationSignals::install([](int signal) { received.push_back(signal); }));
  EXPECT_FALSE(TerminationSignals::install([](int) {}));
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // Taken before the kill, so the wait is for a new entry and not one left by the previous
    // signal. Appending to a vector is not allowed inside a raw signal handler, so the callback
    // has to run from the event loop.
    const size_t before = received.size();
    ::kill(::getpid(), signal);
    ASSERT_TRUE(processEventsUntil([&] { return received.size() > before; })) << signal;
    EXPECT_EQ(received.back(), signal);
  }
}

}  // namespace

#include "PlatformBusTest.moc"
