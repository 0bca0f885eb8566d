/*
 * Tests the addresses that PromoSettings holds and the two PromoManager calls that open the help
 * and product pages. LoadTrevantData takes the addresses from the default settings and the link
 * tables into static state; the getters return what the last load found, so a test changes the
 * settings, loads, and then reads. Opening goes through openAndWait, while FakeXdgOpen records the
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "FreshStandardDefaults.h"
#include "foundation/SiteAddresses.h"
#include "promo/PromoManager.h"
#include "promo/PromoSettings.h"

namespace {

class PromoAddresses : public ::testing::Test {
 protected:
  // The loaded addresses are static and outlive a fixture, so they are cleared before and after
  // each test.
  void SetUp() override { PromoSettings::unload(); }
  void TearDown() override { PromoSettings::unload(); }
  void setAll() {
    defaults.set(SiteAddresses::kSiteRootKey, QStringLiteral("https://example.org"));
    defaults.set(SiteAddresses::kDownloadServerKey, QStringLiteral("https://dl.example.org"));
    defaults.set(SiteAddresses::kAppStorePageKey,
                 QStringLiteral("https://store.example.net/app/id42?action=write-review"));
  }

  // Optional, like the getters' results, so an address that was not loaded fails the comparison
  // without being dereferenced.
  static std::optional<QUrl> url(const char* text) { return QUrl(QString::fromUtf8(text)); }

  // Runs `open` and waits for its answer.
  static bool openAndWait(const std::function<void(DesktopOpener::Completion)>& open) {
    auto opened = std::make_shared<std::optional<bool>>();
    open([opened](bool result) { *opened = result; });
    processEventsUntil([&] { return opened->has_value(); });
    // An unanswered call counts as a failure.
    return opened->value_or(false);
  }

  FreshStandardDefaults defaults;
};

}  // namespace

TEST_F(PromoAddresses, LoadingFillsEveryAddressFromTheSettingsAndTheLinkTables) {
  setAll();
  EXPECT_EQ(PromoSettings::getLinkToAppPageInAppStore(), QString()) << "empty until loaded";
  EXPECT_FALSE(PromoSettings::getRateTheAppLink().has_value());
  EXPECT_FALSE(PromoSettings::getNewsXMLWebURL().has_value());

  PromoSettings::LoadTrevantData();
  EXPECT_EQ(PromoSettings::getLinkToAppPageInAppStore(),
            QStringLiteral("https://store.example.net/app/id42?action=write-review"));
  EXPECT_EQ(PromoSettings::getRateTheAppLink(), url("https://store.example.net/app/id42?action=write-review"));
  EXPECT_EQ(PromoSettings::getRateTheAppButtonName(), QStringLiteral("Rate the App"));
  EXPECT_EQ(PromoSettings::getMoreProductsLink(),
            url("https://example.org/downloads?utm_source=VSL_4&utm_medium=from_app"));
  // Both feeds come from the directory of the free source, and the news address has no identifier
  // suffix.
  EXPECT_EQ(PromoSettings::getKelvetXMLWebURL(), url("https://dl.example.org/pro-support/v3/trevant-free/tools.xml"));
  EXPECT_EQ(PromoSettings::getServerPromoDirectory(), url("https://dl.example.org/pro-support/v3/trevant-free/"));
  EXPECT_EQ(PromoSettings::getNewsXMLWebURL(), url("https://dl.example.org/pro-support/v3/trevant-free/news3Pro.xml"));
  EXPECT_EQ(PromoSettings::getTamrinProductURLonZelvane(),
            url("https://example.org/trevant?utm_source=VSL_4&utm_medium=from_app"));
}

TEST_F(PromoAddresses, UnsetOrRefusedSettingsLeaveEveryAddressEmpty) {
  PromoSettings::LoadTrevantData();
  const auto expectNothing = [] {
    EXPECT_EQ(PromoSettings::getLinkToAppPageInAppStore(), QString());
    EXPECT_FALSE(PromoSettings::getRateTheAppLink().has_value());
    EXPECT_FALSE(PromoSettings::getMoreProductsLink().has_value());
    EXPECT_FALSE(PromoSettings::getKelvetXMLWebURL().has_value());
    EXPECT_FALSE(PromoSettings::getServerPromoDirectory().has_value());
    EXPECT_FALSE(PromoSettings::getNewsXMLWebURL().has_value());
    EXPECT_FALSE(PromoSettings::getTamrinProductURLonZelvane().has_value());
  };
  expectNothing();
  // Each is refused for one reason: plain http to a public host, a trailing slash, a user name and
  // password.
  defaults.set(SiteAddresses::kSiteRootKey, QStringLiteral("http://example.org"));
  defaults.set(SiteAddresses::kDownloadServerKey, QStringLiteral("https://dl.example.org/"));
  defaults.set(SiteAddresses::kAppStorePageKey, QStringLiteral("https://user:pw@store.example.net/app"));
  PromoSettings::LoadTrevantData();
  expectNothing();
  // Loaded once: later changes of the settings wait for the next load.
  setAll();
  expectNothing();
}

TEST_F(PromoAddresses, HelpOpensTheHelpPageOnlyWithASiteRoot) {
  FakeXdgOpen xdgOpen;
  // No LoadTrevantData in this test: the help address follows the settings at the time of the
  // call, unlike the product page.
  EXPECT_FALSE(PromoManager::canOpenHelpURL());
  EXPECT_FALSE(openAndWait(&PromoManager::openHelpURL));
  EXPECT_TRUE(xdgOpen.runs().isEmpty());

  defaults.set(SiteAddresses::kSiteRootKey, QStringLiteral("https://example.org"));
  EXPECT_TRUE(PromoManager::canOpenHelpURL());
  EXPECT_TRUE(openAndWait(&PromoManager::openHelpURL));
  // One run with a single argument, the address of product link 4.
  EXPECT_EQ(
      xdgOpen.runs(),
      QList<QStringList>{{QStringLiteral("https://example.org/help/vestrel?utm_source=VSL_4&utm_medium=from_app")}});
}

TEST_F(PromoAddresses, TheProductPageOpensWhenLoadedWithASiteRoot) {
  FakeXdgOpen xdgOpen;
  // Binds the instance, since openProductPageInZelvaneCom is called on an object while openAndWait
  // takes a function of the completion alone.
  const auto openProductPage = [](DesktopOpener::Completion done) {
    PromoManager::getInstance().openProductPageInZelvaneCom(std::move(done));
  };
  // Loading without a site root leaves the product address empty, so the first attempt answers
  // false.
  PromoSettings::LoadTrevantData();
  EXPECT_FALSE(openAndWait(openProductPage));
  setAll();
  // Setting the root is not enough; the second load brings it into the addresses in use.
  PromoSettings::LoadTrevantData();
  EXPECT_TRUE(openAndWait(openProductPage));
  // Just one run is recorded, so the failed attempt started nothing.
  EXPECT_EQ(xdgOpen.runs(),
            QList<QStringList>{{QStringLiteral("https://example.org/trevant?utm_source=VSL_4&utm_medium=from_app")}});
}
