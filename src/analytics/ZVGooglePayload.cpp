/*
 * Turns one event into an encoded query string and starts a GET with it. The constructor appends
 * the parameters to data_ through addParameter, which encodes each value; sendRequest then adds
 * the last parameter, joins the query to the configured endpoint and hands the URL on. Because
 * sendRequest changes data_, calling it twice on one payload would leave two "z" parameters in the
 * query.
 */
#include "analytics/ZVGooglePayload.h"

#include "analytics/DiscardedFetch.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsEvent.h"
#include "foundation/SiteAddresses.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QString categoryOfFirstLaunch() { return QStringLiteral("1stLaunch"); }

QString preferredLanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  return languages.isEmpty() ? QLocale::system().name() : languages.first();
}

}  // namespace

ZVGooglePayload::ZVGooglePayload(const ZVAnalyticsEvent& event, const ZVAnalyticsDataSource& dataSource,
                                 const SessionFigures& figures) {
  const QString clientId = QString::fromLatin1(kClientIdStandIn);
  const ZVAnalyticsEventData& eventData = event.data;
  const bool firstLaunch = eventData.category == categoryOfFirstLaunch();
  addParameter(QStringLiteral("v"), dataSource.protocolVersion());
  addParameter(QStringLiteral("tid"), dataSource.googleTrackingID().value_or(QString()));
  addParameter(QStringLiteral("cid"), clientId);
  addParameter(QStringLiteral("ds"), QStringLiteral("app"));
  addParameter(QStringLiteral("an"), dataSource.bundleAppName());
  addParameter(QStringLiteral("av"), dataSource.bundleAppVersion());
  addParameter(QStringLiteral("ul"), preferredLanguage());
  // An event of category "1stLaunch" reports launch 1, whatever the sessions manager has counted.
  addParameter(QStringLiteral("cd1"), QString::number(firstLaunch ? 1 : figures.numberOfLaunches));
  addParameter(QStringLiteral("cd2"), QString::number(figures.daysSinceFirstLaunch));
  addParameter(QStringLiteral("cd3"), QString::number(figures.daysFromPrevStart));
  addParameter(QStringLiteral("cd4"), dataSource.appModeIdentifier());
  addParameter(QStringLiteral("cd5"), ZVAnalyticsDataSource::systemVersion());
  addParameter(QStringLiteral("cd6"), dataSource.isCleanUpSuite() ? QStringLiteral("Suite") : QStringLiteral("Single"));
  addParameter(QStringLiteral("cd7"), dataSource.versionWithBuild());
  addParameter(QStringLiteral("cd9"), clientId);
  addParameter(QStringLiteral("cd10"), dataSource.disguisedHUUID().value_or(QStringLiteral("NA")));
  addParameter(QStringLiteral("t"), QStringLiteral("event"));
  addParameter(QStringLiteral("ec"), eventData.category);
  // An absent action or label leaves its parameter out, unlike "cd10", which falls back to "NA".
  if (eventData.action) addParameter(QStringLiteral("ea"), *eventData.action);
  if (eventData.label) addParameter(QStringLiteral("el"), *eventData.label);
}

std::optional<QString> ZVGooglePayload::encodedValue(const QString& text) {
  // This has to come before toUcs4, which puts a replacement character in place of a lone
  // surrogate and would hide the bad input.
  if (!text.isValidUtf16()) return std::nullopt;
  static const char kHex[] = "0123456789ABCDEF";
  QString encoded;
  encoded.reserve(text.size() * 3);
  // Whole code points are tested, so a letter stored as a surrogate pair is recognised as one
  // letter.
  for (const char32_t codePoint : text.toUcs4()) {
    if (QChar::isLetterOrNumber(codePoint)) {
      encoded += QString::fromUcs4(&codePoint, 1);
      continue;
    }
    for (const char byte : QString::fromUcs4(&codePoint, 1).toUtf8()) {
      // Plain char may be signed; without the cast, bytes from 0x80 up could give a negative index
      // into kHex.
      const auto value = static_cast<unsigned char>(byte);
      encoded += QLatin1Char('%');
      // The high half of the byte comes first: "-" is 0x2D and gives "%2D", so "en-US" becomes
      // "en%2DUS".
      encoded += QLatin1Char(kHex[value >> 4]);
      encoded += QLatin1Char(kHex[value & 0xF]);
    }
  }
  return encoded;
}

void ZVGooglePayload::addParameter(const QString& key, const QString& value) {
  const std::optional<QString> encoded = encodedValue(value);
  // Only a failed encoding skips the parameter; an empty value still adds "key=". The key is
  // written as it stands, so it must need no encoding.
  if (!encoded) return;
  if (!data_.isEmpty()) data_ += QLatin1Char('&');
  data_ += key + QLatin1Char('=') + *encoded;
}

std::optional<QString> ZVGooglePayload::collectEndpoint() {
  const std::optional<QUrl> address = SiteAddresses::webAddress(kCollectURLKey);
  // The query is appended after a "?", so an address that already has a query or a fragment would
  // give a wrong URL.
  if (!address || address->path() != QLatin1String("/collect") || address->hasQuery() || address->hasFragment())
    return std::nullopt;
  return address->toString(QUrl::FullyEncoded) + QLatin1Char('?');
}

void ZVGooglePayload::sendRequest() {
  // The random number makes repeated events differ in their URL, so a cache does not answer in
  // place of the server.
  addParameter(QStringLiteral("z"), QString::number(QRandomGenerator::global()->generate()));
  const std::optional<QString> endpoint = collectEndpoint();
  if (!endpoint) return;
  // Strict mode rejects a malformed URL where the tolerant mode would try to repair it.
  const QUrl url(*endpoint + data_, QUrl::StrictMode);
  if (!url.isValid()) return;
  DiscardedFetch::start(url);
}
