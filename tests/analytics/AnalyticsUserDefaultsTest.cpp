/*
 * Checks the analytics settings in the standard user defaults: the anonymous-data switch, which
 * RateDialog reads and writes too, and the migration from the old "ga" keys to the "a_" ones. Each
 * migration case fills a fresh store, calls migrateToNewAnalyticsUD() and compares the analytics
 * keys with the expected ones, then makes sure that no old key is left.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "analytics/AnalyticsUserDefaults.h"
#include "foundation/RateDialog.h"

namespace {

TEST(AnalyticsUserDefaults, SendAnonymousDataDefaultsToYesAndSharesTheGeneralSetting) {
  FreshStandardDefaults defaults;
  // Nothing is stored yet, so this is the default and not a saved choice.
  EXPECT_TRUE(AnalyticsUserDefaults::sendAnonymousData());
  EXPECT_EQ(AnalyticsUserDefaults::sendAnonymousDataKey(), QStringLiteral("a_sendAnonymousData"));
  AnalyticsUserDefaults::setSendAnonymousData(false);
  EXPECT_FALSE(AnalyticsUserDefaults::sendAnonymousData());
  // Both classes use the same stored key, so a change through either is seen by the other; the
  // opposite direction is tried below.
  EXPECT_FALSE(RateDialog::sendAnonymousData());
  EXPECT_EQ(defaults.store().value(QStringLiteral("a_sendAnonymousData")), QVariant(false));
  RateDialog::setSendAnonymousData(true);
  EXPECT_TRUE(AnalyticsUserDefaults::sendAnonymousData());
}

TEST(AnalyticsUserDefaults, MigrationMovesTheOldKeysAndANoAlwaysWins) {
  const QVariant absent;
  // Two merge rules are at work. For the switch, a NO on either side wins, so an old YES is taken
  // over just when no NO is stored. For the counters and stamps the old value replaces the newer
  // one: 7 launches replace 2. A key without an old counterpart keeps its value, and "ga:user_id"
  // goes without a successor.
  const struct {
    const char* name;
    QVariantMap before;
    QVariantMap after;  // every analytics key, an invalid value for none
  } cases[] = {
      {"only an old NO",
       {{"ga_sendAnonymousData", false}, {"ga:user_id", "someone"}},
       {{"a_sendAnonymousData", false}}},
      {"an old YES does not undo a stored NO",
       {{"ga_sendAnonymousData", true}, {"a_sendAnonymousData", false}},
       {{"a_sendAnonymousData", false}}},
      {"an old NO overrides a stored YES",
       {{"ga_sendAnonymousData", false}, {"a_sendAnonymousData", true}},
       {{"a_sendAnonymousData", false}}},
      {"an old YES with nothing stored", {{"ga_sendAnonymousData", true}}, {{"a_sendAnonymousData", true}}},
      {"old counters replace newer ones",
       {{"ga_numberOfLaunches", 7},
        {"a_numberOfLaunches", 2},
        {"ga_firstLaunchTimeStamp", 100.5},
        {"ga_currentLaunchTimeStampKey", 300.0},
        {"a_currentLaunchTimeStampKey", 900.0},
        {"ga_previousLaunchTimeStampKey", 200.0}},
       {{"a_numberOfLaunches", 7},
        {"a_firstLaunchTimeStamp", 100.5},
        {"a_currentLaunchTimeStampKey", 300.0},
        {"a_previousLaunchTimeStampKey", 200.0}}},
      {"nothing old", {{"a_numberOfLaunches", 3}}, {{"a_numberOfLaunches", 3}}},
  };
  const char* analyticsKeys[] = {"a_numberOfLaunches", "a_firstLaunchTimeStamp", "a_currentLaunchTimeStampKey",
                                 "a_previousLaunchTimeStampKey", "a_sendAnonymousData"};
  for (const auto& testCase : cases) {
    FreshStandardDefaults defaults;
    for (auto it = testCase.before.begin(); it != testCase.before.end(); ++it) {
      defaults.store().setValue(it.key(), it.value());
    }
    AnalyticsUserDefaults::migrateToNewAnalyticsUD();
    for (const char* key : analyticsKeys) {
      const QVariant expected = testCase.after.value(QString::fromLatin1(key));
      const QVariant actual = defaults.store().value(QString::fromLatin1(key));
      EXPECT_EQ(actual.isValid(), expected.isValid()) << testCase.name << ": " << key;
      if (expected.isValid()) {
        // As doubles, switches and numbers compare alike: false is 0, true is 1, and an integer 7
        // equals 7.0.
        EXPECT_EQ(actual.toDouble(), expected.toDouble()) << testCase.name << ": " << key;
      }
    }
    // Goes through the whole store, and the short prefix catches both the "ga_" and the "ga:"
    // spelling.
    for (const QString& key : defaults.store().dictionaryRepresentation().keys()) {
      EXPECT_FALSE(key.startsWith(QStringLiteral("ga"))) << testCase.name << ": " << key.toStdString() << " is left";
    }
    // The store is synchronized even when there was nothing to migrate.
    EXPECT_GE(defaults.store().synchronizeCount(), 1) << testCase.name;
  }
}

}  // namespace
