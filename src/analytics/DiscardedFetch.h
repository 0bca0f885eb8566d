#pragma once

#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkReply;

// A fire-and-forget GET whose answer nobody wants: at most `maxAnswerBytes`
// of it are read (and thrown away) before the request is aborted, and the
// whole request is aborted once `timeout` has passed. Redirects are never
// followed and only the addresses NetworkAccessFactory admits are fetched.
// The fetch deletes itself when it ends.
class DiscardedFetch : public QObject {
 public:
  struct Limits {
    std::chrono::milliseconds timeout{10000};
    qint64 maxAnswerBytes = 64 * 1024;
  };
  // How a fetch ended, for whoever watches it.
  struct Outcome {
    qint64 bytesRead = 0;
    int httpStatus = 0;
    bool timedOut = false;
    bool cut = false;
  };
  using EndObserver = std::function<void(const Outcome&)>;

  // Starts the GET on the calling thread's event loop and returns at once.
  static void start(const QUrl& url);
  static void start(const QUrl& url, const Limits& limits, EndObserver observer);

  // The limits `start(url)` uses; tests shorten the time-out.
  static Limits defaultLimits();
  static void setDefaultLimits(const Limits& limits);

 private:
  DiscardedFetch(QNetworkReply* reply, const Limits& limits, EndObserver observer);
  void readAvailable();
  void end();

  QNetworkReply* reply_;
  Limits limits_;
  EndObserver observer_;
  Outcome outcome_;
  bool ended_ = false;
};
