#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <memory>

#include "TempDir.h"

// A session bus of this test program's own: a dbus-daemon listening on a
// socket in a private folder of the test run, so that tests running side by
// side never hear each other's broadcasts. Unlike a desktop session's bus it
// lets processes of other users connect, so a test can send as another
// user. Falls back to the environment's session bus when no daemon can be
// started; `available()` is false when there is neither.
class PrivateSessionBus {
 public:
  static PrivateSessionBus& shared();
  ~PrivateSessionBus();

  bool available() const { return !address_.isEmpty(); }
  // Whether this is the program's own daemon (which other users may use).
  bool isOwnDaemon() const { return daemon_ != nullptr; }
  const QString& address() const { return address_; }

  // A new connection of its own to the bus, under a fresh name.
  QDBusConnection connect(const QString& role);
  // Returns once the bus has every match rule the connection asked for, so a
  // signal sent after this call reaches the listener.
  static void waitForMatchRules(const QDBusConnection& connection);
  static void disconnect(const QDBusConnection& connection);

 private:
  PrivateSessionBus();
  bool startDaemon();

  // In /tmp, whatever the temporary folder is: the socket's path must fit a
  // socket address, which a long $TMPDIR would overrun, and other users
  // must reach it, which a 0700 one would not let them.
  TempDir folder_{"/tmp"};
  std::unique_ptr<QProcess> daemon_;
  QString address_;
  int connections_ = 0;
};

// Skips the current test when there is no bus at all.
#define REQUIRE_SESSION_BUS()                                                 \
  do {                                                                        \
    if (!PrivateSessionBus::shared().available()) GTEST_SKIP() << "no D-Bus"; \
  } while (false)
