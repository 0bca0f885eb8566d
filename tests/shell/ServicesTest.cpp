/*
 * Checks three small services: a sub-identifier taken from the bundle or else from the settings, a
 * shared service locator, and a block that runs once per key. The sub-identifier and the standard
 * settings belong to the whole process, so what one test leaves in them is seen by tests that run
 * later in it.
 */
#include <gtest/gtest.h>

#include "foundation/Bundle.h"
#include "foundation/BundleSubIDManager.h"
#include "settings/UserDefaults.h"
#include "shell/PerformOnce.h"
#include "shell/SharedServices.h"

namespace {

TEST(BundleSubIDManager, TheBundleValueWinsAndIsRememberedForLaterBuilds) {
  struct Case {
    const char* name;
    QVariant inBundle;
    QVariant stored;
    std::optional<QString> subId;
    QVariant storedAfter;
  };
  // A usable bundle text wins and is written to the store, so "web" replaces a stored "mas".
  // Values of another type are not converted: 5 gives no identifier, is not copied from the
  // bundle, and stays untouched when it was already stored.
  const std::vector<Case> cases = {
      {"in the bundle", "mas", QVariant(), QStringLiteral("mas"), "mas"},
      {"in the bundle over a stored one", "web", "mas", QStringLiteral("web"), "web"},
      {"stored by an earlier build", QVariant(), "mas", QStringLiteral("mas"), "mas"},
      {"an empty text counts as absent", "", "mas", QStringLiteral("mas"), "mas"},
      {"a bundle value that is no text", 5, QVariant(), std::nullopt, QVariant()},
      {"a stored value that is no text", QVariant(), 5, std::nullopt, 5},
      {"nowhere", QVariant(), QVariant(), std::nullopt, QVariant()},
  };
  for (const Case& testCase : cases) {
    QVariantMap info{{"CFBundleName", "Trevant"}};
    // An invalid QVariant in the table means that the key is left out altogether.
    if (testCase.inBundle.isValid()) info.insert("ZVBundleSubID", testCase.inBundle);
    MemoryUserDefaults defaults;
    if (testCase.stored.isValid()) defaults.setValue("ZVBundleSubID", testCase.stored);
    EXPECT_EQ(BundleSubIDManager::computeSubId(Bundle(info), defaults), testCase.subId) << testCase.name;
    // A key that was never written reads back as an invalid QVariant, which is how a row says that
    // nothing was stored.
    EXPECT_EQ(defaults.value("ZVBundleSubID"), testCase.storedAfter) << testCase.name;
  }
}

TEST(BundleSubIDManager, TheProcessValueIsWorkedOutOnceAndCanBeReplacedInMemory) {
  // This build's bundle carries no sub-identifier and the test store is empty.
  EXPECT_FALSE(BundleSubIDManager::subId().has_value());
  EXPECT_FALSE(BundleSubIDManager::subIdForUserDisplay().has_value());
  BundleSubIDManager::setSubId(QStringLiteral("beta"));
  EXPECT_EQ(BundleSubIDManager::subIdForNewsUsage(), QStringLiteral("beta"));
  EXPECT_FALSE(UserDefaults::standard()->contains("ZVBundleSubID")) << "setting it leaves the store alone";
  // Puts the process value back to none for the tests that run after this one.
  BundleSubIDManager::setSubId(std::nullopt);
}

TEST(SharedServices, OneLocatorWithItsAnalyticsCentre) {
  SharedServices& services = SharedServices::shared();
  // Addresses are compared, since an equal copy would not be the same locator.
  EXPECT_EQ(&services, &SharedServices::shared());
  EXPECT_EQ(&services.analyticsService(), &SharedServices::shared().analyticsService());
}

TEST(PerformOnce, RunsTheBlockOncePerKey) {
  // A new, empty store, so that no earlier run has already marked these keys.
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  int runs = 0;
  EXPECT_TRUE(performOnceAtPoint("FirstScanHint", [&] { ++runs; }));
  EXPECT_FALSE(performOnceAtPoint("FirstScanHint", [&] { ++runs; }));
  EXPECT_TRUE(performOnceAtPoint("OtherHint", [&] { ++runs; }));
  EXPECT_EQ(runs, 2);
  // The mark is stored under the key itself, and a key marked this way makes the next call return
  // false without running its block.
  EXPECT_EQ(UserDefaults::standard()->value("FirstScanHint"), QVariant(true));
}

}  // namespace
