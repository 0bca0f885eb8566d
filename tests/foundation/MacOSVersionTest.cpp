/*
 * Checks version comparison against fixed system versions, the flags derived from them and the
 * answers for an unknown version. Comparison goes part by part as numbers; with neither flag set
 * the versions must be equal, and each flag also admits one direction. Where no system version is
 * known, every question is answered with yes.
 */
#include "foundation/MacOSVersion.h"

#include <gtest/gtest.h>

namespace {

// One question to a system version. orLower accepts a system below the asked version, orHigher one
// above it, and an equal version passes in any case.
struct VersionCase {
  const char* system;
  std::optional<QString> asked;
  bool orLower;
  bool orHigher;
  bool expected;
};

TEST(MacOSVersion, ComparesNumericallyPartByPart) {
  const std::vector<VersionCase> cases = {
      {"13.4.1", QStringLiteral("14.0"), true, false, true},
      {"13.4.1", QStringLiteral("14.0"), false, true, false},
      {"13.4.1", QStringLiteral("13.4.1"), false, false, true},
      {"13.4.1", QStringLiteral("13.4"), false, false, false},
      {"13.4.1", QStringLiteral("13.4"), false, true, true},
      {"13.4.1", QStringLiteral("13.4"), true, false, false},
      {"13.4.1", QStringLiteral("13.4.1.0"), false, false, true},
      {"10.9.5", QStringLiteral("10.10"), false, true, false},  // 10 is above 9
      {"10.10", QStringLiteral("10.9"), false, true, true},
      {"10.10", QStringLiteral("10.9"), true, false, false},
      {"10.10", QStringLiteral("99"), true, true, true},  // both flags
      {"10.10", std::nullopt, false, false, true},  // no version asked
  };
  for (const VersionCase& c : cases) {
    const MacOSVersion version(QString::fromLatin1(c.system));
    EXPECT_EQ(version.isMacOSHasVersion(c.asked, c.orLower, c.orHigher), c.expected)
        << c.system << " asked " << c.asked.value_or("none").toStdString() << " lower " << c.orLower << " higher "
        << c.orHigher;
  }
}

TEST(MacOSVersion, CachedFlagsFollowTheSystemVersion) {
  // The first part decides here: 13 is above 10, so all the 10.x flags hold.
  const MacOSVersion ventura(QStringLiteral("13.4.1"));
  EXPECT_TRUE(ventura.is_10_9_orHigher() && ventura.is_10_10_orHigher() && ventura.is_10_11_orHigher() &&
              ventura.is_10_12_orHigher() && ventura.is_10_13_orHigher() && ventura.is_10_14_orHigher());

  // Lies between two limits, so the flags must change from yes to no exactly after 10.11.
  const MacOSVersion older(QStringLiteral("10.11.6"));
  EXPECT_TRUE(older.is_10_9_orHigher());
  EXPECT_TRUE(older.is_10_10_orHigher());
  EXPECT_TRUE(older.is_10_11_orHigher());
  EXPECT_FALSE(older.is_10_12_orHigher());
  EXPECT_FALSE(older.is_10_13_orHigher());
  EXPECT_FALSE(older.is_10_14_orHigher());
}

TEST(MacOSVersion, UnknownVersionAnswersYesToEverything) {
  const MacOSVersion& shared = MacOSVersion::GetInstance();
  EXPECT_EQ(&shared, &MacOSVersion::GetInstance());
  EXPECT_FALSE(shared.version().has_value());  // Linux has no such version
  const MacOSVersion unknown(std::nullopt);
  for (const MacOSVersion* version : {&shared, &unknown}) {
    EXPECT_TRUE(version->is_10_9_orHigher() && version->is_10_10_orHigher() && version->is_10_11_orHigher() &&
                version->is_10_12_orHigher() && version->is_10_13_orHigher() && version->is_10_14_orHigher());
    for (const bool lower : {false, true}) {
      for (const bool higher : {false, true}) {
        // A very high and a very low version are both accepted, even with neither flag set, where
        // a known version would have to be equal.
        EXPECT_TRUE(version->isMacOSHasVersion(QStringLiteral("99.0"), lower, higher));
        EXPECT_TRUE(version->isMacOSHasVersion(QStringLiteral("1.0"), lower, higher));
      }
    }
  }
}

TEST(MacOSVersion, SelfCheckListsEveryVersionBothWays) {
  const QStringList lines = MacOSVersion(QStringLiteral("10.9")).runTests();
  // There are 14 versions with two lines each, the "<" line at the even index and the ">" line
  // after it. 10.9 is the sixth version, so its lines are 10 and 11. Both say YES because the
  // signs include equality.
  ASSERT_EQ(lines.size(), 28);
  EXPECT_EQ(lines[0], "< 10.8 = NO");
  EXPECT_EQ(lines[1], "> 10.8 = YES");
  EXPECT_EQ(lines[10], "< 10.9 = YES");
  EXPECT_EQ(lines[11], "> 10.9 = YES");
  EXPECT_EQ(lines[26], "< 10.10.4 = YES");
  EXPECT_EQ(lines[27], "> 10.10.4 = NO");
}

}  // namespace
