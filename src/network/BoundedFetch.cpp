/*
 * Runs a single GET under a deadline, a body limit and a redirect limit, as an object that owns
 * itself. get() creates it and start() sends a request; readBody() gathers the answer, and
 * replyFinished() either follows a redirect through start() again or settles the outcome. Success
 * and failure both end in finish(), which reports once and schedules the deletion.
 */
#include "network/BoundedFetch.h"

#include "network/NetworkAccessFactory.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

int defaultPort(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

// The error's name: the reply's own error text names the address, which
// must stay out of the logs.
QString networkErrorName(QNetworkReply::NetworkError error) {
  const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
  return name ? QString::fromLatin1(name) : QStringLiteral("network error %1").arg(int(error));
}

}  // namespace

void BoundedFetch::get(QNetworkAccessManager* manager, const QUrl& address, const Limits& limits, QObject* context,
                       Completion done) {
  auto* fetch = new BoundedFetch(manager, address, limits, context, std::move(done));
  fetch->start(address);
}

bool BoundedFetch::isSameOrigin(const QUrl& from, const QUrl& to) {
  return from.scheme().compare(to.scheme(), Qt::CaseInsensitive) == 0 &&
         from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && defaultPort(from) == defaultPort(to);
}

BoundedFetch::BoundedFetch(QNetworkAccessManager* manager, const QUrl& address, const Limits& limits,
                           QObject* context, Completion done)
    : manager_(manager), origin_(address), limits_(limits), context_(context), done_(std::move(done)) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] { fail(QStringLiteral("no answer in time")); });
  // Started once and not again in start(), so all redirects together must fit in this time.
  deadline_.start(limits_.timeoutMs);
}

void BoundedFetch::start(const QUrl& address) {
  if (!address.isValid() || !NetworkAccessFactory::isAllowedAddress(address)) {
    // Reported from the loop, as every other outcome is.
    QTimer::singleShot(0, this, [this] { fail(QStringLiteral("the address is not allowed")); });
    return;
  }
  // After a redirect, this throws away the body that came with it.
  body_.clear();
  QNetworkRequest request(address);
  request.setTransferTimeout(limits_.timeoutMs);
  reply_ = manager_->get(request);
  // One byte above the limit is enough to tell a body that just fits from one that is too long:
  // with a limit of 10, ten bytes pass and an eleventh fails the fetch.
  reply_->setReadBufferSize(limits_.maxBodyBytes + 1);
  connect(reply_, &QNetworkReply::readyRead, this, &BoundedFetch::readBody);
  connect(reply_, &QNetworkReply::finished, this, &BoundedFetch::replyFinished);
}

void BoundedFetch::readBody() {
  if (!reply_) return;
  body_ += reply_->read(limits_.maxBodyBytes + 1 - body_.size());
  if (body_.size() > limits_.maxBodyBytes) fail(QStringLiteral("the answer is longer than %1 bytes").arg(limits_.maxBodyBytes));
}

void BoundedFetch::replyFinished() {
  if (!reply_ || finished_) return;
  // Takes what arrived since the last readyRead. This may itself fail the fetch when the body
  // proves too long, hence the second look at finished_.
  readBody();
  if (finished_) return;
  QNetworkReply* reply = reply_;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QUrl answered = reply->url();
  if (status >= 300 && status < 400) {
    const QUrl target = answered.resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
    dropReply();
    // Compared with the first address rather than the previous hop. A relative Location was
    // resolved against the answering address above.
    if (!target.isValid() || !isSameOrigin(origin_, target)) return fail(QStringLiteral("a redirect leads elsewhere"));
    // Counted before the comparison: with a limit of 5, the sixth redirect fails.
    if (++redirects_ > limits_.maxRedirects) return fail(QStringLiteral("too many redirects"));
    return start(target);
  }
  if (reply->error() != QNetworkReply::NoError) {
    const QNetworkReply::NetworkError error = reply->error();
    dropReply();
    // A status of 0 means no HTTP answer came at all, as when the connection is refused; only then
    // is the network error named.
    if (status != 0) return fail(QStringLiteral("the server answered HTTP %1").arg(status));
    return fail(QStringLiteral("the fetch failed (%1)").arg(networkErrorName(error)));
  }
  dropReply();
  // Other successes, such as 204 or 206, are refused as well, since only a 200 carries the whole
  // body.
  if (status != 200) return fail(QStringLiteral("the server answered HTTP %1").arg(status));
  Result result;
  result.ok = true;
  result.body = body_;
  result.finalUrl = answered;
  finish(std::move(result));
}

void BoundedFetch::fail(const QString& error) {
  Result result;
  result.error = error;
  finish(std::move(result));
}

void BoundedFetch::finish(Result result) {
  if (finished_) return;
  finished_ = true;
  deadline_.stop();
  dropReply();
  // context_ turns null when its object is destroyed, and the outcome is then dropped silently.
  if (context_ && done_) done_(result);
  // Deferred because this can run inside a signal of the timer, which is a member of this object.
  deleteLater();
}

void BoundedFetch::dropReply() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  // Cleared and disconnected before abort(), which emits finished() at once and would otherwise
  // lead back into replyFinished().
  reply_ = nullptr;
  reply->disconnect(this);
  if (!reply->isFinished()) reply->abort();
  reply->deleteLater();
}
