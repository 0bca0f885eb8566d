#include "network/BoundedFetch.h"

#include "EventLoop.h"
#include "LoopbackHttpServer.h"
#include "network/NetworkAccessFactory.h"

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include <memory>
#include <optional>

namespace {

BoundedFetch::Limits limits(qint64 maxBodyBytes = 1024, int timeoutMs = 5000, int maxRedirects = 5) {
  BoundedFetch::Limits result;
  result.maxBodyBytes = maxBodyBytes;
  result.timeoutMs = timeoutMs;
  result.maxRedirects = maxRedirects;
  return result;
}

// One fetch run to its end on the event loop.
BoundedFetch::Result fetch(const QUrl& address, const BoundedFetch::Limits& fetchLimits) {
  QObject context;
  std::unique_ptr<QNetworkAccessManager> manager(NetworkAccessFactory::makeManager());
  std::optional<BoundedFetch::Result> outcome;
  BoundedFetch::get(manager.get(), address, fetchLimits, &context,
                    [&](const BoundedFetch::Result& result) { outcome = result; });
  EXPECT_TRUE(processEventsUntil([&] { return outcome.has_value(); }));
  return outcome.value_or(BoundedFetch::Result{});
}

LoopbackHttpServer::Answer ok(const QByteArray& body) {
  LoopbackHttpServer::Answer answer;
  answer.body = body;
  return answer;
}

LoopbackHttpServer::Answer redirectTo(const QUrl& target) {
  LoopbackHttpServer::Answer answer;
  answer.status = 302;
  answer.headers = {{"Location", target.toEncoded()}};
  return answer;
}

}  // namespace

TEST(BoundedFetch, ReturnsTheBodyOfAnAnswerWithinTheLimits) {
  LoopbackHttpServer server;
  server.enqueueAnswer(ok("<kelvet/>"));
  const BoundedFetch::Result result = fetch(server.url(QStringLiteral("/feed.xml")), limits());
  EXPECT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(result.body, "<kelvet/>");
  EXPECT_EQ(result.finalUrl, server.url(QStringLiteral("/feed.xml")));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST(BoundedFetch, FollowsARedirectOnTheSameOrigin) {
  LoopbackHttpServer server;
  server.enqueueAnswer(redirectTo(server.url(QStringLiteral("/moved.xml"))));
  server.enqueueAnswer(ok("moved"));
  const BoundedFetch::Result result = fetch(server.url(QStringLiteral("/feed.xml")), limits());
  EXPECT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(result.body, "moved");
  EXPECT_EQ(result.finalUrl.path(), "/moved.xml");
  ASSERT_EQ(server.requests().size(), 2);
  EXPECT_EQ(server.requests()[1].target, "/moved.xml");
}

TEST(BoundedFetch, RefusesARedirectToAnotherOrigin) {
  LoopbackHttpServer server;
  LoopbackHttpServer other;
  other.setDefaultAnswer(ok("elsewhere"));
  QUrl otherHostSamePort = server.url(QStringLiteral("/feed.xml"));
  otherHostSamePort.setHost(QStringLiteral("localhost"));
  const QUrl targets[] = {other.url(QStringLiteral("/feed.xml")), otherHostSamePort};
  for (const QUrl& target : targets) {
    SCOPED_TRACE(target.toString().toStdString());
    server.enqueueAnswer(redirectTo(target));
    const int before = server.requests().size();
    const BoundedFetch::Result result = fetch(server.url(QStringLiteral("/feed.xml")), limits());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "a redirect leads elsewhere");
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_EQ(server.requests().size(), before + 1);
  }
  EXPECT_TRUE(other.requests().isEmpty());
}

TEST(BoundedFetch, GivesUpAfterTooManyRedirects) {
  LoopbackHttpServer server;
  server.setDefaultAnswer(redirectTo(server.url(QStringLiteral("/again"))));
  const BoundedFetch::Result result = fetch(server.url(QStringLiteral("/feed.xml")), limits(1024, 5000, 2));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "too many redirects");
  EXPECT_EQ(server.requests().size(), 3);
}

TEST(BoundedFetch, FailsWithoutTheAddressInItsErrorText) {
  struct Case {
    const char* name;
    LoopbackHttpServer::Answer answer;
    BoundedFetch::Limits limits;
    QString error;
  };
  LoopbackHttpServer::Answer notFound;
  notFound.status = 404;
  notFound.body = "missing";
  LoopbackHttpServer::Answer huge;
  huge.hugeBodyBytes = qint64(8) * 1024 * 1024;
  LoopbackHttpServer::Answer silent;
  silent.silent = true;
  const Case cases[] = {
      {"not found", notFound, limits(), QStringLiteral("the server answered HTTP 404")},
      {"body over the cap", huge, limits(64 * 1024), QStringLiteral("the answer is longer than 65536 bytes")},
      {"silence", silent, limits(1024, 300), QStringLiteral("no answer in time")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer server;
    server.setDefaultAnswer(c.answer);
    const BoundedFetch::Result result = fetch(server.url(QStringLiteral("/feed.xml")), c.limits);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_FALSE(result.error.contains(QString::number(server.port())));
  }
}

TEST(BoundedFetch, RefusesADisallowedAddressWithoutARequest) {
  const int refusedBefore = NetworkAccessFactory::refusedCount();
  const BoundedFetch::Result result =
      fetch(QUrl(QStringLiteral("http://user:secret@127.0.0.1:9/feed.xml")), limits());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "the address is not allowed");
  EXPECT_EQ(NetworkAccessFactory::refusedCount(), refusedBefore);
}
