/*
 * Runs DiscardedFetch against a local server and checks where a fetch ends: at the time-out, at
 * the byte limit, or at the end of a small answer, with a redirect left alone. fetchToTheEnd()
 * turns the completion callback into a return value by running the event loop.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EventLoop.h"
#include "LoopbackHttpServer.h"
#include "analytics/DiscardedFetch.h"

namespace {

// Fetches `url` from the server with the given limits and waits for the end.
std::optional<DiscardedFetch::Outcome> fetchToTheEnd(const QUrl& url, const DiscardedFetch::Limits& limits) {
  // Stays empty if no end is reported while the loop runs, which is why callers assert it before
  // reading it.
  std::optional<DiscardedFetch::Outcome> outcome;
  DiscardedFetch::start(url, limits, [&](const DiscardedFetch::Outcome& ended) { outcome = ended; });
  processEventsUntil([&] { return outcome.has_value(); });
  return outcome;
}

TEST(DiscardedFetchLimits, SilentServerIsLeftAtTheTimeOut) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Answer silence;
  silence.silent = true;
  server.setDefaultAnswer(silence);
  DiscardedFetch::Limits limits;
  limits.timeout = std::chrono::milliseconds(200);
  const auto outcome = fetchToTheEnd(server.url(QStringLiteral("/collect?v=1")), limits);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->timedOut);
  EXPECT_EQ(outcome->bytesRead, 0);
  EXPECT_TRUE(processEventsUntil([&] { return server.connectionsClosedByPeer() == 1; }));
}

TEST(DiscardedFetchLimits, HugeAnswerIsCutAfterTheLimit) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Answer huge;
  huge.hugeBodyBytes = 64LL * 1024 * 1024;
  server.setDefaultAnswer(huge);
  // The default limits apply: 64 MiB are offered and exactly 64 KiB, or 65536 bytes, may be read.
  const auto outcome = fetchToTheEnd(server.url(QStringLiteral("/collect?v=1")), DiscardedFetch::Limits{});
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->cut);
  EXPECT_FALSE(outcome->timedOut);
  EXPECT_EQ(outcome->bytesRead, 64 * 1024);
  EXPECT_TRUE(processEventsUntil([&] { return server.connectionsClosedByPeer() == 1; }));
  // The server could not send everything, so the transfer itself was stopped and the rest was not
  // just ignored.
  EXPECT_LT(server.hugeBodyBytesSent(), huge.hugeBodyBytes);
}

TEST(DiscardedFetchLimits, SmallAnswerIsReadWholeAndARedirectIsNotFollowed) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Answer redirect;
  redirect.status = 302;
  redirect.body = "moved";
  redirect.headers = {{"Location", server.url(QStringLiteral("/elsewhere")).toEncoded()}};
  server.enqueueAnswer(redirect);
  const auto outcome = fetchToTheEnd(server.url(QStringLiteral("/collect?v=1")), DiscardedFetch::Limits{});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->httpStatus, 302);
  // The five bytes of "moved": the body of the redirect is read like that of other answers.
  EXPECT_EQ(outcome->bytesRead, 5);
  EXPECT_FALSE(outcome->cut);
  // Gives a followed redirect time to appear as a second request.
  processEventsFor(100);
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests().first().target, QByteArray("/collect?v=1"));
}

}  // namespace
