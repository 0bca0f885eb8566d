/*
 * Drives a progress bar through its controller and a dock tile onto a session bus, and checks what
 * a listener on another connection receives. Each draw by the controller ends in the tile's
 * setLauncherProgress, which hands the value to the launcher entry; the listener decodes the
 * resulting signal and appends it to a vector. The listener has to be connected before the first
 * draw, since it records nothing sent earlier.
 */
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>

#include "BusFixture.h"
#include "appstyle/DockTile.h"
#include "appstyle/PMProgressIndicator.h"
#include "appstyle/PMProgressIndicatorController.h"
#include "desktop/LauncherEntry.h"

namespace {

// The application's tile with its launcher entry on the test's bus.
class BusDockTile : public DockTile {
 public:
  explicit BusDockTile(const QDBusConnection& connection) : entry_(connection, LauncherEntry::applicationUri()) {}
  QImage applicationIconImage() const override {
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    return icon;
  }
  void setApplicationIconImage(const QImage&) override {}
  void setLauncherProgress(double progress, bool visible) override { entry_.update(progress, visible); }

 private:
  LauncherEntry entry_;
};

// What a dock hears of the launcher entry.
class Dock : public QObject {
  Q_OBJECT

 public:
  explicit Dock(const QDBusConnection& connection) {
    // connect is not const, so it is called on a copy, which refers to the same underlying
    // connection. The empty service and path match a signal from any sender and object.
    QDBusConnection(connection).connect(QString(), QString(), QString::fromLatin1(LauncherEntry::kInterface), QString::fromLatin1(LauncherEntry::kMember), this, SLOT(onUpdate(QDBusMessage)));
    PrivateSessionBus::waitForMatchRules(connection);
  }
  std::vector<std::pair<double, bool>> updates;

 public slots:
  void onUpdate(const QDBusMessage& message) {
    QVariantMap properties;
    // The map arrives still marshalled, so it is streamed out of the QDBusArgument. A key that is
    // absent would read as 0 or false.
    message.arguments().value(1).value<QDBusArgument>() >> properties;
    updates.emplace_back(properties.value("progress").toDouble(), properties.value("progress-visible").toBool());
  }
};

using DockProgressTest = BusFixture;

TEST_F(DockProgressTest, TheScanProgressReachesTheLauncherOnTheBus) {
  Dock dock(*siblingConnection_);
  PMProgressIndicatorController controller(std::make_shared<BusDockTile>(*appConnection_), {});
  PMProgressIndicator bar;
  bar.setController(&controller);
  bar.setMaxValue(1000);
  bar.awakeFromNib();

  bar.setDoubleValue(400);
  // Each state is drawn before the next one is set, so that it sends an update of its own; 400 of
  // 1000 arrives as 0.4.
  controller.drawProgressIndicators();
  bar.setIndeterminate(true);
  controller.drawProgressIndicators();
  bar.setIndeterminate(false);
  bar.setDoubleValue(1000);  // done: the bar leaves the icon
  controller.drawProgressIndicators();

  ASSERT_TRUE(processEventsUntil([&] { return dock.updates.size() == 3; }));
  EXPECT_EQ(dock.updates[0], std::make_pair(0.4, true));
  EXPECT_FALSE(dock.updates[1].second) << "an indeterminate bar shows as no progress";
  EXPECT_FALSE(dock.updates[2].second);
}

}  // namespace

#include "DockProgressBusTest.moc"
