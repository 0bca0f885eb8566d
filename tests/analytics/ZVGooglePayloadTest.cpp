/*
 * Checks the query built for one analytics event, from the escaping of single values to the
 * request that reaches a server. The constructor puts the event, the data source and three counts
 * together in a fixed order, and data() returns the text. sendRequest() adds a changing z
 * parameter at the end and sends the query to the address from the settings. The last test lists
 * which addresses are accepted there.
 */
#include <gtest/gtest.h>
#include <QLocale>
#include <QRegularExpression>

#include "EventLoop.h"
#include "FreshStandardDefaults.h"
#include "LoopbackHttpServer.h"
#include "QtMessages.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "analytics/ZVGooglePayload.h"
#include "runtime/BuildInfo.h"

namespace {

const char* const kTrackingId = "UA-12345678-1";

ZVAnalyticsDataSource payloadDataSource(bool isCleanUpSuite = false, std::optional<QString> hardwareUUID = {}) {
  return ZVAnalyticsDataSource(isCleanUpSuite, QString::fromLatin1(kTrackingId), true, std::nullopt, std::nullopt,
                               QStringLiteral("Default"), QStringLiteral("Vestrel"), std::move(hardwareUUID));
}

// Meant for valid text only: value() throws if the text cannot be encoded.
QString percentEncoded(const QString& text) { return ZVGooglePayload::encodedValue(text).value(); }

TEST(ZVGooglePayloadEncoding, KeepsOnlyLettersAndDigitsOfAnyScript) {
  // Letters of any script stay as they are, while signs, blanks and symbols become their UTF-8
  // bytes: "€" is E2 82 AC. The emoji takes two UTF-16 units in a QString but must be encoded as
  // one character of four bytes, not as two halves.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"1.0.0(100)", "1%2E0%2E0%28100%29"},
      {"Cliend id was removed", "Cliend%20id%20was%20removed"},
      {"a-b_c.d~e", "a%2Db%5Fc%2Ed%7Ee"},  // what URL encoders usually keep
      {"x=1&y=2?#", "x%3D1%26y%3D2%3F%23"},
      {"Grüße", "Grüße"},
      {"日本語", "日本語"},
      {"€", "%E2%82%AC"},
      {"😀", "%F0%9F%98%80"},
      {"", ""},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(percentEncoded(QString::fromUtf8(testCase.text)), QString::fromUtf8(testCase.expected)) << testCase.text;
  }
}

TEST(ZVGooglePayloadEncoding, LeavesOutAValueThatIsNotText) {
  const QString loneSurrogate(QChar(0xD800));
  EXPECT_FALSE(ZVGooglePayload::encodedValue(loneSurrogate));
  // The action cannot be encoded, so its name is dropped together with its value. The category and
  // the label then follow each other directly, with no empty "ea=" between them.
  ZVGooglePayload payload(ZVAnalyticsEvent{{QStringLiteral("Launch"), loneSurrogate, QStringLiteral("NA")}},
                          payloadDataSource(), {});
  EXPECT_FALSE(payload.data().contains(QLatin1String("ea="))) << payload.data().toStdString();
  EXPECT_TRUE(payload.data().endsWith(QLatin1String("&ec=Launch&el=NA")));
}

TEST(ZVGooglePayloadQuery, LaunchEventInTheProtocolOrder) {
  const ZVAnalyticsEvent launch{{QStringLiteral("Launch"), QStringLiteral("QM"), QStringLiteral("NA")}};
  // The three counts 7, 3 and 2 land in cd1, cd2 and cd3. There is no hardware id, so cid and cd9
  // both carry the replacement text and cd10 is NA.
  const ZVGooglePayload payload(launch, payloadDataSource(), {7, 3, 2});
  const QString clientId = QStringLiteral("Cliend%20id%20was%20removed");
  // The application name, language and system version depend on the build and the machine, so they
  // are computed here. The rest is written out, which fixes the order. The query ends with the
  // label, as z is added only on sending.
  const QString expected = QStringLiteral("v=1&tid=UA%2D12345678%2D1&cid=") + clientId +
                           QStringLiteral("&ds=app&an=") + percentEncoded(QString::fromUtf8(BuildInfo::kAppName)) +
                           QStringLiteral("&av=1%2E0%2E0&ul=") + percentEncoded(QLocale::system().uiLanguages().value(0)) +
                           QStringLiteral("&cd1=7&cd2=3&cd3=2&cd4=Default&cd5=") +
                           percentEncoded(ZVAnalyticsDataSource::systemVersion()) +
                           QStringLiteral("&cd6=Single&cd7=1%2E0%2E0%28100%29&cd9=") + clientId +
                           QStringLiteral("&cd10=NA&t=event&ec=Launch&ea=QM&el=NA");
  EXPECT_EQ(payload.data(), expected);
}

TEST(ZVGooglePayloadQuery, LaunchCountEnvironmentAndOptionalParameters) {
  // The launch count passed in is 41. "1stLaunch" ignores it and reports 1, while "Launch" reports
  // 41. A missing action or label removes its parameter, but a missing hardware id is still
  // reported, as NA.
  const struct {
    const char* category;
    std::optional<QString> action;
    std::optional<QString> label;
    bool suite;
    std::optional<QString> hardwareUUID;
    const char* expectedPart;
    const char* absentPart;
  } cases[] = {
      {"1stLaunch", std::nullopt, std::nullopt, false, std::nullopt, "&cd1=1&", "&ea="},
      {"Launch", QStringLiteral("Open"), std::nullopt, false, std::nullopt, "&cd1=41&", "&el="},
      {"Launch", std::nullopt, QStringLiteral("NA"), true, std::nullopt, "&cd6=Suite&", "&ea="},
      {"Scan", QStringLiteral("Open"), std::nullopt, false, std::nullopt, "&cd10=NA&", "&cd10=&"},
      {"Scan", QStringLiteral("Open"), std::nullopt, false, QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF"),
       "&cd10=049912447c1910e9f164b1bcf407632d&", "&cd10=NA&"},
  };
  for (const auto& testCase : cases) {
    const ZVAnalyticsEvent event{{QString::fromLatin1(testCase.category), testCase.action, testCase.label}};
    const QString query = ZVGooglePayload(event, payloadDataSource(testCase.suite, testCase.hardwareUUID), {41, 1, 0}).data();
    EXPECT_TRUE(query.contains(QLatin1String(testCase.expectedPart))) << query.toStdString();
    EXPECT_FALSE(query.contains(QLatin1String(testCase.absentPart))) << query.toStdString();
  }
}

TEST(ZVGooglePayloadQuery, SystemVersionHasThreeNumbers) {
  static const QRegularExpression threeNumbers(QStringLiteral(R"(^\d+\.\d+\.\d+$)"));
  // The version of the running machine is not known beforehand, so only its shape is checked.
  EXPECT_TRUE(threeNumbers.match(ZVAnalyticsDataSource::systemVersion()).hasMatch())
      << ZVAnalyticsDataSource::systemVersion().toStdString();
}

// The query reaches the server as built, up to the escapes of "-._~",
// which the URL class always writes plainly (RFC 3986 counts them the same).
TEST(ZVGooglePayloadRequest, GetsTheCollectEndpointWithAFreshZEachTime) {
  FreshStandardDefaults defaults;
  LoopbackHttpServer server;
  defaults.set(ZVGooglePayload::kCollectURLKey, server.url(QStringLiteral("/collect")).toString());
  const ZVAnalyticsEvent launch{{QStringLiteral("Launch"), QStringLiteral("Open"), QStringLiteral("NA")}};
  QStringList queries;
  const QStringList messages = qtMessagesDuring([&] {
    for (int i = 0; i < 2; ++i) {
      // Both payloads hold the same event, so only z can make the two requests differ. Each
      // payload is destroyed at the end of its round, before the server is waited for.
      ZVGooglePayload payload(launch, payloadDataSource(), {});
      payload.sendRequest();
      // The text is read after sending because sendRequest() adds z to it.
      queries.append(payload.data());
    }
    ASSERT_TRUE(server.waitForRequests(2));
  });
  ASSERT_EQ(server.requests().size(), 2);
  static const QRegularExpression zLast(QStringLiteral(R"(&z=(\d+)$)"));
  QStringList zValues;
  for (int i = 0; i < 2; ++i) {
    const LoopbackHttpServer::Request& request = server.requests()[i];
    EXPECT_EQ(request.method, QByteArray("GET"));
    // Both sides are decoded before they are compared, since the query has "%2E" where the request
    // carries a plain dot.
    EXPECT_EQ(QByteArray::fromPercentEncoding(request.target),
              QByteArray::fromPercentEncoding("/collect?" + queries[i].toUtf8()));
    // The dots of the version arrive plainly, but the parentheses keep their escapes.
    EXPECT_TRUE(request.target.contains("&cd7=1.0.0%28100%29&")) << request.target.toStdString();
    // The pattern is tied to the end of the text, so z must be the last parameter.
    const QRegularExpressionMatch match = zLast.match(queries[i]);
    ASSERT_TRUE(match.hasMatch()) << queries[i].toStdString();
    zValues.append(match.captured(1));
  }
  EXPECT_NE(zValues[0], zValues[1]);
  for (const QString& message : messages) EXPECT_FALSE(message.contains(QLatin1String(kTrackingId)));
}

TEST(ZVGooglePayloadRequest, OnlyAWellFormedCollectAddressCounts) {
  FreshStandardDefaults defaults;
  // Any host may be used with https, but plain http passes only for the loopback address. The path
  // must be exactly /collect, with no query, fragment or user name. An accepted address comes back
  // with "?" added, ready for the query to be appended.
  const struct {
    QVariant setting;
    std::optional<QString> endpoint;
  } cases[] = {
      {QStringLiteral("https://collect.example.test/collect"), QStringLiteral("https://collect.example.test/collect?")},
      {QStringLiteral("http://127.0.0.1:8080/collect"), QStringLiteral("http://127.0.0.1:8080/collect?")},
      {QStringLiteral("http://collect.example.test/collect"), std::nullopt},
      {QStringLiteral("https://collect.example.test/other"), std::nullopt},
      {QStringLiteral("https://collect.example.test/collect?tid=x"), std::nullopt},
      {QStringLiteral("https://collect.example.test/collect#x"), std::nullopt},
      {QStringLiteral("https://user@collect.example.test/collect"), std::nullopt},
      {QStringLiteral("ftp://collect.example.test/collect"), std::nullopt},
      {QStringLiteral("/collect"), std::nullopt},
      {QString(), std::nullopt},
      {QVariant(42), std::nullopt},
      {QVariant(), std::nullopt},
  };
  for (const auto& testCase : cases) {
    // The same key is overwritten each time, so the cases need no clean-up between them.
    defaults.set(ZVGooglePayload::kCollectURLKey, testCase.setting);
    EXPECT_EQ(ZVGooglePayload::collectEndpoint(), testCase.endpoint) << testCase.setting.toString().toStdString();
  }
}

}  // namespace
