#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One GET of a feed or page from the download server, with the limits every
// such fetch keeps: one deadline for the whole fetch, a cap on the body, and
// redirects followed only within the first address's origin (scheme, host and
// port), a few at most. The manager should come from NetworkAccessFactory, so
// the address rules and the loopback-only test mode hold as well.
class BoundedFetch : public QObject {
 public:
  struct Limits {
    qint64 maxBodyBytes = 0;
    int timeoutMs = 15000;
    int maxRedirects = 5;
  };

  struct Result {
    bool ok = false;
    QByteArray body;
    // One line saying what went wrong, without the address.
    QString error;
    // The address that answered last.
    QUrl finalUrl;
  };
  using Completion = std::function<void(const Result&)>;

  // Starts the fetch at once. `done` runs once, later, on this thread's event
  // loop, unless `context` is gone by then. The fetch deletes itself.
  static void get(QNetworkAccessManager* manager, const QUrl& address, const Limits& limits, QObject* context,
                  Completion done);

  // Whether `to` has the scheme, host and port of `from`.
  static bool isSameOrigin(const QUrl& from, const QUrl& to);

 private:
  BoundedFetch(QNetworkAccessManager* manager, const QUrl& address, const Limits& limits, QObject* context,
               Completion done);

  void start(const QUrl& address);
  void readBody();
  void replyFinished();
  void finish(Result result);
  void fail(const QString& error);
  void dropReply();

  QNetworkAccessManager* manager_;
  QUrl origin_;
  Limits limits_;
  QPointer<QObject> context_;
  Completion done_;
  QPointer<QNetworkReply> reply_;
  QTimer deadline_;
  QByteArray body_;
  int redirects_ = 0;
  bool finished_ = false;
};
