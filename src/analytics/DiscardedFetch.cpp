/*
 * Performs a GET and throws the body away within a byte limit and a time limit. The static start
 * sends the request and gives the reply to a new object, which drains it on readyRead. Too many
 * bytes or the timer abort the reply, and an abort also emits finished, so each way out leads to
 * end, which reports the outcome and schedules deletion.
 */
#include "analytics/DiscardedFetch.h"

#include "network/NetworkAccessFactory.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {

std::mutex limitsMutex;
DiscardedFetch::Limits sharedLimits;

// One manager per thread that fetches; it lives as long as its thread.
QNetworkAccessManager& managerOfThisThread() {
  // A QNetworkAccessManager may be used only in the thread it lives in, hence one for each thread.
  thread_local QNetworkAccessManager* manager = nullptr;
  if (!manager) {
    manager = NetworkAccessFactory::makeManager();
    QObject::connect(QThread::currentThread(), &QThread::finished, manager, &QObject::deleteLater);
  }
  return *manager;
}

}  // namespace

DiscardedFetch::Limits DiscardedFetch::defaultLimits() {
  std::lock_guard lock(limitsMutex);
  return sharedLimits;
}

void DiscardedFetch::setDefaultLimits(const Limits& limits) {
  std::lock_guard lock(limitsMutex);
  sharedLimits = limits;
}

void DiscardedFetch::start(const QUrl& url) { start(url, defaultLimits(), nullptr); }

void DiscardedFetch::start(const QUrl& url, const Limits& limits, EndObserver observer) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  QNetworkReply* reply = managerOfThisThread().get(request);
  new DiscardedFetch(reply, limits, std::move(observer));
}

DiscardedFetch::DiscardedFetch(QNetworkReply* reply, const Limits& limits, EndObserver observer)
    : reply_(reply), limits_(limits), observer_(std::move(observer)) {
  // As children of the fetch, the reply and the timer are deleted with it, so the time-out cannot
  // fire afterwards.
  reply_->setParent(this);
  // Qt buffers no more than this ahead of our reads.
  reply_->setReadBufferSize(limits_.maxAnswerBytes + 1);
  connect(reply_, &QNetworkReply::readyRead, this, &DiscardedFetch::readAvailable);
  connect(reply_, &QNetworkReply::finished, this, &DiscardedFetch::end);
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this] {
    // Set before the abort, because abort emits finished and end then hands the outcome to the
    // observer.
    outcome_.timedOut = true;
    reply_->abort();
  });
  timer->start(limits_.timeout);
}

void DiscardedFetch::readAvailable() {
  // With a limit of 65536, an answer of exactly that size is not cut. One more byte finds no room,
  // stays unread and triggers the abort; the read buffer's extra byte makes it visible.
  const qint64 room = limits_.maxAnswerBytes - outcome_.bytesRead;
  if (room > 0) outcome_.bytesRead += reply_->read(std::min(room, reply_->bytesAvailable())).size();
  if (reply_->bytesAvailable() > 0) {
    outcome_.cut = true;
    reply_->abort();
  }
}

void DiscardedFetch::end() {
  // The last read below can itself abort the reply. This flag keeps the observer to one call if
  // finished is emitted again.
  if (ended_) return;
  ended_ = true;
  if (!outcome_.timedOut && !outcome_.cut) readAvailable();
  // Without an HTTP answer the attribute is invalid and the status becomes 0.
  outcome_.httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (observer_) observer_(outcome_);
  deleteLater();
}
