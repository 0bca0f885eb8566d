#pragma once

#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QObject;

// The one place that makes network access managers. Every manager it makes
// follows no redirect (a 3xx answer finishes the request as it is) and
// refuses, without touching the network, any address that is not https or
// http to a loopback host. In loopback-only mode, which the test programs
// turn on, every host but a loopback one is refused as well, and every
// refusal is counted so a test can show that nothing tried to leave the
// machine.
class NetworkAccessFactory {
 public:
  NetworkAccessFactory() = delete;

  // A new manager owned by `parent`.
  static QNetworkAccessManager* makeManager(QObject* parent = nullptr);

  // "localhost", "::1" and 127.0.0.0/8.
  static bool isLoopbackHost(const QString& host);
  // An absolute https address, or http to a loopback host; never one with
  // user information.
  static bool isAllowedAddress(const QUrl& address);
  // Whether a manager of this factory may fetch `address` right now; a
  // refusal is counted.
  static bool admit(const QUrl& address);

  static void setLoopbackOnly(bool loopbackOnly);
  static bool loopbackOnly();
  // Requests refused since the last reset.
  static int refusedCount();
  static void resetRefusedCount();
};
