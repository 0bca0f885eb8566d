#include "foundation/RateDialog.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <optional>

#include "foundation/Bundle.h"
#include "settings/UserDefaults.h"

namespace {

QString rateMemoryKey(const char* key) { return QString::fromLatin1(key); }

Bundle bundleOfBuild(const std::optional<QString>& build) {
  QVariantMap info;
  if (build) info.insert(QStringLiteral("CFBundleVersion"), *build);
  return Bundle(info);
}

const QDateTime kRateNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
const QDateTime kFirstScan = QDateTime::fromSecsSinceEpoch(1'600'000'000, Qt::UTC);

}  // namespace

TEST(RateMemory, ShortVersionIsTheBuildCutToTwoParts) {
  const struct {
    std::optional<QString> build;
    QString shortVersion;
  } cases[] = {
      {QStringLiteral("2.4.1"), QStringLiteral("2.4")},
      {QStringLiteral("1.2.3.4"), QStringLiteral("1.2")},
      {QStringLiteral("2.4"), QStringLiteral("2.4")},
      {QStringLiteral("7"), QStringLiteral("7")},
      {QStringLiteral("100"), QStringLiteral("100")},
      {std::nullopt, QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RateDialog::getAppVersion(bundleOfBuild(c.build)), c.shortVersion) << c.build.value_or("none").toStdString();
  }
}

TEST(RateMemory, AnotherShortVersionClearsTheRatingAndTheLastShowingButNotTheFirstScan) {
  const struct {
    QVariant storedVersion;
    std::optional<QString> build;
    bool cleared;
    QString versionAfter;
  } cases[] = {
      {QStringLiteral("100"), QStringLiteral("100"), false, QStringLiteral("100")},
      {QStringLiteral("100"), QStringLiteral("101"), true, QStringLiteral("101")},
      {QStringLiteral("2.3"), QStringLiteral("2.4.0"), true, QStringLiteral("2.4")},
      {QStringLiteral("2.4"), QStringLiteral("2.4.1"), false, QStringLiteral("2.4")},
      // A stored version of another kind, or none, counts as a change.
      {QVariant(100), QStringLiteral("100"), true, QStringLiteral("100")},
      {QVariant(), QStringLiteral("100"), true, QStringLiteral("100")},
      {QStringLiteral("100"), std::nullopt, true, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedVersion.toString().toStdString() + " -> " + c.build.value_or("none").toStdString());
    MemoryUserDefaults defaults;
    if (c.storedVersion.isValid()) defaults.setValue(rateMemoryKey(RateDialog::kLastVersionKey), c.storedVersion);
    defaults.setValue(rateMemoryKey(RateDialog::kIsUsedKey), true);
    defaults.setValue(rateMemoryKey(RateDialog::kShowDateKey), kRateNow);
    defaults.setValue(rateMemoryKey(RateDialog::kFirstScanKey), kFirstScan);

    RateDialog::checkVersionChange(defaults, bundleOfBuild(c.build));

    EXPECT_EQ(defaults.contains(rateMemoryKey(RateDialog::kIsUsedKey)), !c.cleared);
    EXPECT_EQ(defaults.contains(rateMemoryKey(RateDialog::kShowDateKey)), !c.cleared);
    EXPECT_EQ(RateDialog::isUserRate(defaults), !c.cleared);
    EXPECT_EQ(RateDialog::getFirstScanDate(defaults, kRateNow), kFirstScan);
    EXPECT_EQ(defaults.value(rateMemoryKey(RateDialog::kLastVersionKey)), QVariant(c.versionAfter));
    // What was cleared is also written out.
    EXPECT_EQ(defaults.synchronizeCount(), c.cleared ? 1 : 0);
  }
}

TEST(RateMemory, ShowRuleWaitsADayAfterTheFirstScanAndAWeekAfterEachShowing) {
  constexpr qint64 day = RateDialog::kSecondsAfterFirstScan;
  constexpr qint64 week = RateDialog::kSecondsBetweenShowings;
  const QString thisVersion = QStringLiteral("100");
  const struct {
    const char* name;
    QVariant firstScan;
    QVariant lastShown;
    QVariant rated;
    QVariant ratedVersion;
    bool show;
  } cases[] = {
      {"before any scan", {}, {}, {}, thisVersion, false},
      {"just under a day after the first scan", kRateNow.addSecs(-day + 1), {}, {}, thisVersion, false},
      {"a day after the first scan, never shown", kRateNow.addSecs(-day), {}, {}, thisVersion, true},
      {"shown just under a week ago", kFirstScan, kRateNow.addSecs(-week + 1), {}, thisVersion, false},
      {"shown a week ago", kFirstScan, kRateNow.addSecs(-week), {}, thisVersion, true},
      {"rated in this version", kFirstScan, {}, true, thisVersion, false},
      {"rated and shown yesterday in the last version", kFirstScan, kRateNow.addSecs(-day), true,
       QStringLiteral("99"), true},
      // Values of another kind count as absent.
      {"first scan not a date", QStringLiteral("2020-01-01"), {}, {}, thisVersion, false},
      {"last showing not a date", kFirstScan, QStringLiteral("yesterday"), {}, thisVersion, true},
      {"rated not a number", kFirstScan, {}, QStringLiteral("yes"), thisVersion, true},
  };
  const Bundle bundle = bundleOfBuild(thisVersion);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryUserDefaults defaults;
    const auto put = [&](const char* key, const QVariant& value) {
      if (value.isValid()) defaults.setValue(rateMemoryKey(key), value);
    };
    put(RateDialog::kFirstScanKey, c.firstScan);
    put(RateDialog::kShowDateKey, c.lastShown);
    put(RateDialog::kIsUsedKey, c.rated);
    put(RateDialog::kLastVersionKey, c.ratedVersion);
    EXPECT_EQ(RateDialog::isNeedShowRateNotification(defaults, bundle, kRateNow), c.show);
  }
}

TEST(RateMemory, AShowingAndARatingAreRememberedUntilTheVersionChanges) {
  MemoryUserDefaults defaults;
  defaults.setValue(rateMemoryKey(RateDialog::kFirstScanKey), kFirstScan);
  const Bundle build100 = bundleOfBuild(QStringLiteral("100"));
  ASSERT_TRUE(RateDialog::isNeedShowRateNotification(defaults, build100, kRateNow));
  EXPECT_EQ(RateDialog::getRateDialogLastShowDate(defaults), QDateTime::fromSecsSinceEpoch(0));

  RateDialog::onRateNotificationShowed(defaults, kRateNow);
  EXPECT_EQ(RateDialog::getRateDialogLastShowDate(defaults), kRateNow);
  EXPECT_FALSE(RateDialog::isNeedShowRateNotification(defaults, build100, kRateNow.addDays(6)));
  EXPECT_TRUE(RateDialog::isNeedShowRateNotification(defaults, build100, kRateNow.addDays(7)));

  RateDialog::onUserRate(defaults);
  EXPECT_FALSE(RateDialog::isCanRate(defaults, build100));
  EXPECT_FALSE(RateDialog::isNeedShowRateNotification(defaults, build100, kRateNow.addDays(30)));

  const Bundle build101 = bundleOfBuild(QStringLiteral("101"));
  EXPECT_TRUE(RateDialog::isCanRate(defaults, build101));
  EXPECT_TRUE(RateDialog::isNeedShowRateNotification(defaults, build101, kRateNow));
}
