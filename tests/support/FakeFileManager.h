#pragma once

#include "EventLoop.h"
#include "desktop/FileManagerReveal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <mutex>

struct FileManagerCall {
  QString method;
  QStringList addresses;
  QString startupId;
};

// A stand-in for the desktop's file manager: owns org.freedesktop.FileManager1
// on the session bus through a connection of its own and records the calls.
// Test programs run in parallel on one bus, so it queues for the name and
// waits until it owns it; the bus hands the name on when the owner goes.
class FakeFileManager : public QDBusVirtualObject {
 public:
  enum class Answer {
    Accept,
    Refuse
  };

  explicit FakeFileManager(Answer answer = Answer::Accept)
      : answer_(answer),
        connectionName_(QStringLiteral("fake-file-manager-%1").arg(++instances())),
        connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)) {
    if (!connection_.isConnected()) return;
    connection_.registerVirtualObject(FileManagerReveal::kPath, this, QDBusConnection::SingleNode);
    connection_.interface()->registerService(FileManagerReveal::kService, QDBusConnectionInterface::QueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
    ready_ = processEventsUntil([this] { return ownsName(); });
  }

  ~FakeFileManager() override {
    connection_.unregisterObject(FileManagerReveal::kPath);
    if (connection_.isConnected()) connection_.interface()->unregisterService(FileManagerReveal::kService);
    QDBusConnection::disconnectFromBus(connectionName_);
  }

  // True once it owns the file manager's name.
  bool isReady() const { return ready_; }

  QList<FileManagerCall> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  // Each call as "<method> <first local path>", sorted.
  QStringList methodsAndFirstPaths() const {
    QStringList out;
    for (const FileManagerCall& call : calls()) out << call.method + " " + QUrl(call.addresses.value(0)).toLocalFile();
    out.sort();
    return out;
  }

  bool waitForCalls(int count) {
    return processEventsUntil([&] { return calls().size() >= count; });
  }

  QString introspect(const QString&) const override { return {}; }

  // Runs on the bus connection's own thread.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String(FileManagerReveal::kInterface)) return false;
    QList<QVariant> arguments = message.arguments();
    {
      std::lock_guard lock(mutex_);
      calls_.append({message.member(), arguments.value(0).toStringList(), arguments.value(1).toString()});
    }
    connection.send(answer_ == Answer::Accept
                        ? message.createReply()
                        : message.createErrorReply(QDBusError::Failed, QStringLiteral("refused")));
    return true;
  }

 private:
  static int& instances() {
    static int count = 0;
    return count;
  }

  bool ownsName() const {
    return connection_.interface()->serviceOwner(FileManagerReveal::kService).value() == connection_.baseService();
  }

  Answer answer_;
  QString connectionName_;
  QDBusConnection connection_;
  bool ready_ = false;
  mutable std::mutex mutex_;
  QList<FileManagerCall> calls_;
};

// Whether a session bus is there to test against.
inline bool sessionBusReachable() {
  return QDBusConnection::sessionBus().isConnected();
}
