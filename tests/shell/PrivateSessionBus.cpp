/*
 * Runs one dbus-daemon for the whole process, learns its address from what it prints, and opens
 * separately named connections to it. If the daemon cannot be started or prints no address, the
 * environment's address is used instead and connections go there. The daemon is started on first
 * use and killed when the static object is destroyed at exit.
 */
#include "PrivateSessionBus.h"

#include <QDBusMessage>
#include <QFile>
#include <QStandardPaths>

namespace {

// Session-bus rules that any user may connect under.
const char* const kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

PrivateSessionBus& PrivateSessionBus::shared() {
  static PrivateSessionBus bus;
  return bus;
}

PrivateSessionBus::PrivateSessionBus() {
  if (!startDaemon()) {
    // Also ends a daemon that started but gave no address, since QProcess kills its child on
    // destruction. A null pointer is what tells the fallback from an own daemon later.
    daemon_.reset();
    address_ = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  }
}

bool PrivateSessionBus::startDaemon() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (program.isEmpty()) return false;
  // Others may reach the socket inside.
  QFile::setPermissions(folder_.qpath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
  QFile config(folder_.qpath() + QStringLiteral("/bus.conf"));
  if (!config.open(QIODevice::WriteOnly)) return false;
  config.write(QString::fromLatin1(kConfig).arg(folder_.qpath()).toUtf8());
  config.close();
  daemon_ = std::make_unique<QProcess>();
  daemon_->setProcessChannelMode(QProcess::SeparateChannels);
  // Staying in the foreground keeps the daemon our direct child, so that kill() reaches it; the
  // address goes to standard output, which is read below.
  daemon_->start(program, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
  if (!daemon_->waitForStarted(5000)) return false;
  // Ends at the first non-empty line, or when five seconds bring no output or the process exits.
  while (address_.isEmpty() && daemon_->waitForReadyRead(5000)) {
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
  }
  return !address_.isEmpty();
}

PrivateSessionBus::~PrivateSessionBus() {
  if (!daemon_) return;
  daemon_->kill();
  daemon_->waitForFinished(2000);
}

QDBusConnection PrivateSessionBus::connect(const QString& role) {
  // The counter is shared by all roles: "app" then "peer" give trevant-test-app-1 and
  // trevant-test-peer-2. A repeated name would make Qt return the existing connection.
  const QString name = QStringLiteral("trevant-test-%1-%2").arg(role).arg(++connections_);
  return QDBusConnection::connectToBus(address_, name);
}

void PrivateSessionBus::waitForMatchRules(const QDBusConnection& connection) {
  // Match rules are sent without a reply; a blocking call after them on the
  // same connection is answered only after the bus has read them.
  QDBusConnection(connection).call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
}

void PrivateSessionBus::disconnect(const QDBusConnection& connection) {
  QDBusConnection::disconnectFromBus(connection.name());
}
