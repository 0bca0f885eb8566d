#include "network/NetworkAccessFactory.h"

#include "EventLoop.h"
#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

struct AddressCase {
  const char* address;
  bool allowed;
};

QNetworkReply* finishedGet(QNetworkAccessManager& manager, const QNetworkRequest& request) {
  QNetworkReply* reply = manager.get(request);
  processEventsUntil([reply] { return reply->isFinished(); });
  return reply;
}

}  // namespace

TEST(NetworkAccessFactory, AllowsHttpsAnywhereAndHttpOnlyToLoopback) {
  const AddressCase cases[] = {
      {"https://events.example.com/upload", true},
      {"HTTPS://events.example.com/", true},
      {"http://127.0.0.1:8080/collect", true},
      {"http://127.1.2.3/", true},
      {"http://localhost/", true},
      {"http://[::1]:99/", true},
      {"http://events.example.com/upload", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.1.example.com/", false},
      {"ftp://127.0.0.1/", false},
      {"https://user:secret@events.example.com/", false},
      {"/relative/path", false},
      {"", false},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(NetworkAccessFactory::isAllowedAddress(QUrl(QString::fromLatin1(c.address))), c.allowed) << c.address;
  }
}

TEST(NetworkAccessFactory, RefusesAndCountsEveryHostButLoopbackWithoutConnecting) {
  ASSERT_TRUE(NetworkAccessFactory::loopbackOnly());
  std::unique_ptr<QNetworkAccessManager> manager(NetworkAccessFactory::makeManager());
  // An address of the reserved .invalid domain would fail on resolving; a
  // refusal fails before that, with its own error.
  const QUrl outside(QStringLiteral("https://analytics.invalid/upload?k=1"));
  QNetworkReply* get = finishedGet(*manager, QNetworkRequest(outside));
  EXPECT_EQ(get->error(), QNetworkReply::ContentAccessDenied);
  EXPECT_TRUE(get->readAll().isEmpty());
  QNetworkReply* post = manager->post(QNetworkRequest(QUrl(QStringLiteral("http://analytics.invalid/"))), QByteArray("{}"));
  processEventsUntil([post] { return post->isFinished(); });
  EXPECT_EQ(post->error(), QNetworkReply::ContentAccessDenied);
  EXPECT_EQ(NetworkAccessFactory::refusedCount(), 2);
  // Counted on purpose here; the refusal check would fail the test otherwise.
  NetworkAccessFactory::resetRefusedCount();
}

TEST(NetworkAccessFactory, FollowsNoRedirectEvenWhenTheRequestAsksForIt) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.isListening());
  LoopbackHttpServer::Answer redirect;
  redirect.status = 302;
  redirect.headers = {{"Location", server.url(QStringLiteral("/elsewhere")).toEncoded()}};
  server.setDefaultAnswer(redirect);
  std::unique_ptr<QNetworkAccessManager> manager(NetworkAccessFactory::makeManager());
  for (const auto policy : {QNetworkRequest::NoLessSafeRedirectPolicy, QNetworkRequest::SameOriginRedirectPolicy}) {
    QNetworkRequest request(server.url(QStringLiteral("/start")));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, policy);
    QNetworkReply* reply = finishedGet(*manager, request);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
  }
  processEventsFor(50);
  ASSERT_EQ(server.requests().size(), 2);
  for (const LoopbackHttpServer::Request& request : server.requests()) EXPECT_EQ(request.target, "/start");
}

TEST(LoopbackHttpServer, RecordsMethodTargetHeadersAndBodyAndAnswersInScriptOrder) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Answer first;
  first.status = 500;
  server.enqueueAnswer(first);
  LoopbackHttpServer::Answer second;
  second.body = "done";
  server.enqueueAnswer(second);
  std::unique_ptr<QNetworkAccessManager> manager(NetworkAccessFactory::makeManager());
  QNetworkRequest request(server.url(QStringLiteral("/upload?a=1&b=2")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  QNetworkReply* failed = manager->post(request, QByteArray(R"({"x":1})"));
  processEventsUntil([failed] { return failed->isFinished(); });
  QNetworkReply* succeeded = finishedGet(*manager, QNetworkRequest(server.url()));
  EXPECT_EQ(failed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
  EXPECT_EQ(succeeded->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  EXPECT_EQ(succeeded->readAll(), "done");
  ASSERT_EQ(server.requests().size(), 2);
  const LoopbackHttpServer::Request& post = server.requests()[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.target, "/upload?a=1&b=2");
  EXPECT_EQ(post.header("content-type"), "application/json");
  EXPECT_EQ(post.body, R"({"x":1})");
  EXPECT_EQ(server.requests()[1].method, "GET");
}

TEST(LoopbackHttpServer, SilentAnswerLeavesTheClientToGiveUp) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Answer silent;
  silent.silent = true;
  server.setDefaultAnswer(silent);
  std::unique_ptr<QNetworkAccessManager> manager(NetworkAccessFactory::makeManager());
  QNetworkRequest request(server.url());
  request.setTransferTimeout(100);
  QNetworkReply* reply = finishedGet(*manager, request);
  EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
  EXPECT_EQ(server.requests().size(), 1);
}
