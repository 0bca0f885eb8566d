/*
 * Tests the singleton PromoManager together with a scripted news component: when news may show by
 * itself, how the autoshow flag and the last read catalogue version are kept in the settings, and
 * how the catalogue downloader is set up. A test hands ScriptedNews to the manager, sets its
 * answers through the returned reference and reads the counters after calls on the manager or
 * PromotionCover. Since the manager outlives a test, the fixture detaches the hook and the news
 * component afterwards.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "foundation/RateDialog.h"
#include "network/HTMLDownloader.h"
#include "promo/PromoManager.h"
#include "promo/PromotionCover.h"

#include <QStandardPaths>

namespace {

// A news component that answers as told and records what it is asked to do.
class ScriptedNews : public AbstractNewsManager {
 public:
  void setDelegate(ZVNewsManagerDelegate* delegate) override { delegate_ = delegate; }
  bool hasFreshNews() const override { return fresh; }
  int autoshowType() const override { return autoshow; }
  void showAutomatically() override { ++automaticShows; }
  void showWindowAutomatically() override { ++windowShows; }
  // Keeps the last call, position first and anchor second, so swapped arguments would show.
  void showAtPosition(QPoint position, QPoint anchor) override { shownAt = {position, anchor}; }

  bool fresh = false;
  int autoshow = 1;
  int automaticShows = 0;
  int windowShows = 0;
  std::optional<std::pair<QPoint, QPoint>> shownAt;
  ZVNewsManagerDelegate* delegate_ = nullptr;
};

class PromoManagerInstance : public ::testing::Test {
 protected:
  void TearDown() override {
    PromoManager::setMainWindowVisibilityHook({});
    PromoManager::getInstance().setNewsManager(nullptr);
  }

  // Hands the instance a scripted news component and answers it.
  ScriptedNews& installNews() {
    auto news = std::make_unique<ScriptedNews>();
    // Taken before the move: the object stays at its address when the unique_ptr changes hands.
    // The reference is good as long as the manager keeps the component, which TearDown ends by
    // passing null.
    ScriptedNews& kept = *news;
    PromoManager::getInstance().setNewsManager(std::move(news));
    return kept;
  }

  FreshStandardDefaults defaults;
};

}  // namespace

TEST_F(PromoManagerInstance, NewsShowsByItselfOnlyOverAVisibleMainWindowWithTheSettingOnAndAutoshowTypeOne) {
  struct Case {
    std::optional<bool> windowVisible;  // none: no hook set
    bool settingOn;
    int autoshowType;
    bool expected;
  };
  // The first row meets all conditions, the next five break one each and the last breaks all
  // three. Type 3 is refused like 0, so being non-zero is not enough for the type.
  const Case cases[] = {
      {true, true, 1, true},
      {false, true, 1, false},
      {std::nullopt, true, 1, false},
      {true, false, 1, false},
      {true, true, 0, false},
      {true, true, 3, false},
      {false, false, 0, false},
  };
  PromoManager& manager = PromoManager::getInstance();
  ScriptedNews& news = installNews();
  for (const Case& c : cases) {
    if (c.windowVisible) {
      // A copy for the hook, which stays installed after this block and so must not hold a
      // reference to a local.
      const bool visible = *c.windowVisible;
      PromoManager::setMainWindowVisibilityHook([visible] { return visible; });
    } else {
      PromoManager::setMainWindowVisibilityHook({});
    }
    RateDialog::setIsNeedShowNewsAutomatically(c.settingOn);
    news.autoshow = c.autoshowType;
    EXPECT_EQ(manager.canNewsBeAutoShown(news), c.expected)
        << "visible " << c.windowVisible.value_or(false) << " setting " << c.settingOn << " type " << c.autoshowType;
  }
  EXPECT_EQ(news.delegate_, &manager);
}

TEST_F(PromoManagerInstance, AutoshowFlagIsANumberUnderItsKeyAndTurningItOffRemovesTheKey) {
  const QString key = PromoManager::autoshowNewsKey();
  EXPECT_EQ(key, QStringLiteral("PROMO_MANAGER:news_pro_ext:autoshow"));
  EXPECT_FALSE(PromoManager::isNeedAutoShowNews());
  PromoManager::setIsNeedAutoShowNews(true);
  EXPECT_TRUE(PromoManager::isNeedAutoShowNews());
  EXPECT_EQ(defaults.store().value(key), QVariant(true));
  PromoManager::setIsNeedAutoShowNews(false);
  // Off means no key at all, so a switched-off flag and one never set look the same in the store.
  EXPECT_FALSE(defaults.store().contains(key));
  EXPECT_FALSE(PromoManager::isNeedAutoShowNews());
  // Only a number counts: a text that reads as true does not.
  defaults.store().setValue(key, QStringLiteral("1"));
  EXPECT_FALSE(PromoManager::isNeedAutoShowNews());
  defaults.store().setValue(key, 0);
  EXPECT_FALSE(PromoManager::isNeedAutoShowNews());
  // On is not tied to the value 1.
  defaults.store().setValue(key, 2);
  EXPECT_TRUE(PromoManager::isNeedAutoShowNews());
}

TEST_F(PromoManagerInstance, TheCatalogueIsFreshUntilItsMajorVersionIsMarkedRead) {
  const QString proKey = QStringLiteral("PROMO_MANAGER:kelvet_pro:last_readed_version");
  const QString plainKey = QStringLiteral("PROMO_MANAGER:kelvet:last_readed_version");
  struct Case {
    QVariant stored;  // invalid: missing
    int current;
    bool expected;
  };
  // Fresh means that no number is stored or that the stored one is lower than the current version.
  // The text "9" counts as no number, else 9 against 3 would not be fresh; 4 against 3 is not
  // fresh, and the floating 3.0 counts as 3.
  const Case cases[] = {
      {QVariant(), 0, true},
      {QVariant(QStringLiteral("9")), 3, true},
      {QVariant(2), 3, true},
      {QVariant(3), 3, false},
      {QVariant(4), 3, false},
      {QVariant(3.0), 3, false},
  };
  for (const Case& c : cases) {
    defaults.store().removeValue(proKey);
    // An invalid value is not written, so the first row meets an absent key, which is fresh even
    // against version 0.
    if (c.stored.isValid()) defaults.store().setValue(proKey, c.stored);
    EXPECT_EQ(PromoManager::hasFreshCleanUpToolsBaseOnCurrentVersion(c.current, true), c.expected)
        << c.stored.toString().toStdString() << " against " << c.current;
    // The other edition's key is apart.
    EXPECT_TRUE(PromoManager::hasFreshCleanUpToolsBaseOnCurrentVersion(c.current, false));
  }
  // The plain edition gets its own mark: 7 is not lower than 7, so its catalogue counts as read.
  defaults.store().setValue(plainKey, 7);
  EXPECT_FALSE(PromoManager::hasFreshCleanUpToolsBaseOnCurrentVersion(7, false));

  // Marking the catalogue read stores the downloader's major version (the
  // built-in 0 here), so it is no longer fresh.
  defaults.store().removeValue(proKey);
  PromoManager& manager = PromoManager::getInstance();
  EXPECT_TRUE(manager.hasFreshCleanUpTools());
  manager.toolsDialogWCWasPreseted(KelvetDialogWC::sharedController());
  // A stored 0 differs from an absent key: the current version is 0 before and after, yet the
  // catalogue is fresh only while nothing is stored.
  EXPECT_EQ(defaults.store().value(proKey), QVariant(0));
  EXPECT_FALSE(manager.hasFreshCleanUpTools());
}

TEST_F(PromoManagerInstance, TheCatalogueDownloaderIsConfiguredForTheProCatalogueOfThisBuild) {
  const HTMLDownloaderInitData& data = PromoManager::getInstance().getKelvetDownloader()->initData();
  // The last-read key in the test above begins with the same prefix.
  EXPECT_EQ(data.keyPrefix(), QStringLiteral("PROMO_MANAGER:kelvet_pro:"));
  EXPECT_EQ(data.htmlChangedNotificationName(), KelvetDialogWC::HtmlChangedNotificationName());
  EXPECT_EQ(data.majorVersionUpdatedNotificationName(), KelvetDialogWC::MajorVersionUpdatedNotificationName());
  EXPECT_EQ(data.version.embedded, 0);
  EXPECT_EQ(data.majorVersion.embedded, 0);
  EXPECT_EQ(data.width.embedded, 812);
  EXPECT_EQ(data.height.embedded, 471);
  EXPECT_EQ(data.embedded_file_name(), QStringLiteral("kelvet_Free.html"));
  // One week: 7 * 24 * 60 * 60 seconds.
  EXPECT_EQ(data.seconds_between_update(), 604800);
  EXPECT_EQ(data.xml_root_tag(), QStringLiteral("kelvet"));
  EXPECT_EQ(data.version.xmlTag, QStringLiteral("version"));
  EXPECT_EQ(data.majorVersion.xmlTag, QStringLiteral("majorVersion"));
  EXPECT_EQ(data.xml_content_url_tag(), QStringLiteral("url"));
  EXPECT_EQ(data.width.xmlTag, QStringLiteral("width"));
  EXPECT_EQ(data.height.xmlTag, QStringLiteral("height"));
  EXPECT_EQ(data.customDataTag, QStringLiteral("data"));
  EXPECT_EQ(data.file_name_to_load(), QStringLiteral("kelvet.html"));
  EXPECT_EQ(data.html_folder_prefix(), QStringLiteral("Kelvet_v"));
  EXPECT_EQ(data.cache_folder_path(), PromoManager::subfolderNameInApplicationSupport());
  // No download server in the tests: the feed has no address.
  EXPECT_FALSE(data.xml_url().has_value());
  EXPECT_EQ(PromoManager::subfolderNameInApplicationSupport(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
                PromoManager::bundleIdentifier());
  EXPECT_EQ(PromoManager::newsDownloaderKeyPrefix(), QStringLiteral("PROMO_MANAGER:news_pro:"));
  EXPECT_EQ(PromoManager::getSuiteNewsType(), 1);
}

TEST_F(PromoManagerInstance, TheNewsFrontShowsOnlyFreshNewsByItselfAndAnyNewsOnCommand) {
  ScriptedNews& news = installNews();
  PromotionCover& cover = PromotionCover::shared();
  // Nothing shows, as fresh is still false in the scripted component.
  cover.onGoodMomentToAutoShowNews();
  EXPECT_EQ(news.automaticShows, 0);
  news.fresh = true;
  EXPECT_TRUE(PromoManager::getInstance().isHasFreshNews());
  // No visibility hook is set, so canNewsBeAutoShown would say no; the cover passes the call on
  // regardless, and what changed since the first attempt is the freshness.
  cover.onGoodMomentToAutoShowNews();
  EXPECT_EQ(news.automaticShows, 1);
  cover.showNewsWindow();
  EXPECT_EQ(news.windowShows, 1);
  cover.showNewsAtPosition(QPoint(10, 20), QPoint(30, 40));
  ASSERT_TRUE(news.shownAt.has_value());
  EXPECT_EQ(news.shownAt->first, QPoint(10, 20));
  EXPECT_EQ(news.shownAt->second, QPoint(30, 40));
}
