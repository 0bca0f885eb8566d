/*
 * Checks the values that analytics events are built from: the disguised hardware id, the hashed
 * login name, the bundle texts and the ids read from the settings. Tables of inputs go to a single
 * function or to a newly made data source, and the exact result is compared. The configurator test
 * takes the longer way: it writes to fresh defaults, has a source made from them and reads the
 * values back from that source.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "analytics/Md5Hex.h"
#include "analytics/ZVAnalyticsDataSource.h"
#include "analytics/ZVAnalyticsDataSourceConfigurator.h"
#include "foundation/Bundle.h"

namespace {

// Only the hardware id varies. Both service ids are left out, since the disguise does not depend
// on them.
ZVAnalyticsDataSource dataSourceWithHardwareId(std::optional<QString> hardwareUUID) {
  return ZVAnalyticsDataSource(false, std::nullopt, true, std::nullopt, std::nullopt, QStringLiteral("Default"),
                               QStringLiteral("Vestrel"), std::move(hardwareUUID));
}

TEST(ZVAnalyticsDataSource, DisguisesTheHardwareIdBySwappingItsEndsBeforeHashing) {
  // The hyphens go first, then the last five characters, the middle and the first five are joined
  // and hashed. "ABC-DEFG" becomes ABCDEFG, whose last five are CDEFG and first five ABCDE, so
  // CDEFGABCDE is hashed and C, D and E count twice. Without an id there is no hash at all, not
  // the hash of an empty text.
  const struct {
    std::optional<QString> hardwareUUID;
    std::optional<QString> disguised;
  } cases[] = {
      // BCDEF + 56789ABCDEF0123456789A + 01234, hashed.
      {QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF"), QStringLiteral("049912447c1910e9f164b1bcf407632d")},
      // Shorter than ten characters: the ends overlap and nothing is between.
      {QStringLiteral("ABC-DEFG"), *md5Hex(QStringLiteral("CDEFGABCDE"))},
      {std::nullopt, std::nullopt},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(dataSourceWithHardwareId(testCase.hardwareUUID).disguisedHUUID(), testCase.disguised)
        << testCase.hardwareUUID.value_or(QStringLiteral("(none)")).toStdString();
  }
  // A source that was never told how the program was launched has no launch option, and its text
  // form is then "NA".
  const ZVAnalyticsDataSource fresh = dataSourceWithHardwareId(std::nullopt);
  EXPECT_FALSE(fresh.launchOption().has_value());
  EXPECT_EQ(launchOptionText(fresh.launchOption()), QStringLiteral("NA"));
  EXPECT_EQ(fresh.protocolVersion(), QStringLiteral("1"));
}

TEST(ZVAnalyticsDataSource, FillsMissingBundleValuesWithFallbackTexts) {
  // Each value falls back by itself, so a missing version can still stand before a real build
  // number, as in "App Version(113)". A number is not turned into text: the version 2.4 stored as
  // a double counts as missing.
  const struct {
    const char* name;
    QVariantMap info;
    const char* appName;
    const char* version;
    const char* versionWithBuild;
  } cases[] = {
      {"complete",
       {{"CFBundleName", "Trevant"}, {"CFBundleShortVersionString", "2.4"}, {"CFBundleVersion", "113"}},
       "Trevant",
       "2.4",
       "2.4(113)"},
      {"no build", {{"CFBundleName", "Trevant"}, {"CFBundleShortVersionString", "2.4"}}, "Trevant", "2.4", "2.4(build)"},
      {"no version", {{"CFBundleVersion", "113"}}, "App Name", "App Version", "App Version(113)"},
      {"values that are not text", {{"CFBundleName", 7}, {"CFBundleShortVersionString", 2.4}}, "App Name", "App Version", "App Version(build)"},
  };
  for (const auto& testCase : cases) {
    const Bundle bundle(testCase.info);
    EXPECT_EQ(ZVAnalyticsDataSource::bundleAppName(bundle), QString::fromUtf8(testCase.appName)) << testCase.name;
    EXPECT_EQ(ZVAnalyticsDataSource::bundleAppVersion(bundle), QString::fromUtf8(testCase.version)) << testCase.name;
    EXPECT_EQ(ZVAnalyticsDataSource::versionWithBuild(bundle), QString::fromUtf8(testCase.versionWithBuild))
        << testCase.name;
  }
}

TEST(ZVAnalyticsDataSource, HashesTheLoginNameWithTheMachinesApplicationId) {
  // The id is the key, so the same name gives different hashes on different machines. The expected
  // text has 32 hex digits, half of what a full SHA-256 result would take.
  const QString id = QStringLiteral("01234567-89AB-CDEF-0123-456789ABCDEF");
  // HMAC-SHA256 keyed by the id, not a plain digest a word list reverses.
  EXPECT_EQ(ZVAnalyticsDataSource::hashedUserName(QStringLiteral("alice"), id),
            QStringLiteral("90c9f5b26a3533389c89627e366224c3"));
  // An MD5 text is also 32 digits long, so the length alone would not tell the two apart.
  EXPECT_NE(ZVAnalyticsDataSource::hashedUserName(QStringLiteral("alice"), id), md5Hex(QStringLiteral("alice")));
  // Without a key or without a name the result is empty, so no unkeyed hash of the name is ever
  // used in its place.
  EXPECT_EQ(ZVAnalyticsDataSource::hashedUserName(QStringLiteral("alice"), std::nullopt), QString());
  EXPECT_EQ(ZVAnalyticsDataSource::hashedUserName(QString(), id), QString());
}

TEST(Md5Hex, GivesLowerCaseHexOfTheUtf8Bytes) {
  // An empty text is valid input and gives the MD5 of zero bytes, unlike the lone surrogate below,
  // which gives no value.
  EXPECT_EQ(md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_EQ(md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
  // "ü" is two UTF-8 bytes, C3 BC.
  EXPECT_EQ(md5Hex(QStringLiteral("\u00fc")), QStringLiteral("c03410a5204b21cd8229ff754688d743"));
  // A lone surrogate has no UTF-8 form.
  EXPECT_FALSE(md5Hex(QString(QChar(0xD800))).has_value());
}

TEST(ZVAnalyticsDataSourceConfigurator, NeverSendsAndTakesOnlyWellFormedIdentifiers) {
  // Blanks and line ends around an id are trimmed, but one inside makes it invalid. The tracking
  // id needs eight digits and then one, so "UA-1234567-89" fails although it has nine digits in
  // all. The key must be exactly 32 lower-case hex digits, and a byte array holding such a key is
  // refused because it is not a string.
  const struct {
    const char* name;
    QVariant trackingId;
    QVariant apiKey;
    std::optional<QString> expectedTrackingId;
    std::optional<QString> expectedApiKey;
  } cases[] = {
      {"well formed", QStringLiteral("UA-12345678-9"), QStringLiteral("0123456789abcdef0123456789abcdef"),
       QStringLiteral("UA-12345678-9"), QStringLiteral("0123456789abcdef0123456789abcdef")},
      {"not set", QVariant(), QVariant(), std::nullopt, std::nullopt},
      {"empty", QString(), QString(), std::nullopt, std::nullopt},
      {"wrong shape", QStringLiteral("UA-1234567-89"), QStringLiteral("0123456789ABCDEF0123456789abcdef"),
       std::nullopt, std::nullopt},
      {"padded", QStringLiteral(" UA-12345678-9"), QStringLiteral("0123456789abcdef0123456789abcdef\n"),
       QStringLiteral("UA-12345678-9"), QStringLiteral("0123456789abcdef0123456789abcdef")},
      {"inner blank", QStringLiteral("UA-1234 5678-9"), QStringLiteral("0123456789abcdef 123456789abcdef"),
       std::nullopt, std::nullopt},
      {"too long", QStringLiteral("UAX-12345678-9"), QStringLiteral("0123456789abcdef0123456789abcdef0"),
       std::nullopt, std::nullopt},
      {"not text", 12345678, QByteArray("0123456789abcdef0123456789abcdef"), std::nullopt, std::nullopt},
  };
  for (const auto& testCase : cases) {
    // Fresh defaults for each case keep the ids of the case before from filling in for a setting
    // that is absent here.
    FreshStandardDefaults defaults;
    // An invalid QVariant stands for "not set": the key is then not written at all, which differs
    // from writing an empty text.
    if (testCase.trackingId.isValid()) defaults.set("AnalyticsTrackingID", testCase.trackingId);
    if (testCase.apiKey.isValid()) defaults.set("AnalyticsApiKey", testCase.apiKey);
    const std::shared_ptr<ZVAnalyticsDataSource> source = ZVAnalyticsDataSourceConfigurator().makeDataSource();
    // Sending stays off even in the case where both ids are well formed.
    EXPECT_FALSE(source->sendEvents()) << testCase.name;
    EXPECT_FALSE(source->isCleanUpSuite()) << testCase.name;
    EXPECT_EQ(source->appModeIdentifier(), QStringLiteral("Default"));
    EXPECT_EQ(source->appName(), QStringLiteral("Vestrel"));
    EXPECT_EQ(source->googleTrackingID(), testCase.expectedTrackingId) << testCase.name;
    EXPECT_EQ(source->eventServiceApiKey(), testCase.expectedApiKey) << testCase.name;
  }
}

}  // namespace
