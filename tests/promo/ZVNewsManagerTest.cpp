/*
 * Runs ZVNewsManager against a feed saved in a temporary folder and a fresh settings store, and
 * checks when news counts as fresh, when it may show by itself, what an explicit show does, and
 * which settings the application's constructor builds. A test first makes a fixture, which writes
 * the feed, then seeds the last shown id if it needs one, and then calls makeManager. Results are
 * read from three places: the shared news window, the delegate's counters and the stored id. That
 * window outlives a single test, so it has to be hidden between fixtures for the isShown checks to
 * mean anything.
 */
#include "promo/ZVNewsManager.h"

#include "FreshStandardDefaults.h"
#include "TempDir.h"
#include "promo/NewsDialogWC.h"
#include "promo/PromoManager.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTextBrowser>
#include <QWidget>

#include <memory>

namespace {

// The higher id, 7, is the one expected in the settings after a show, and autoshowType() must give
// back the 1 written here.
const QByteArray kTwoItemFeed =
    R"(<news autoshowType="1"><item id="3"><title>Three</title></item><item id="7"><title>Seven</title></item></news>)";
const QString kNewsPrefix = QStringLiteral("PROMO_MANAGER:news_pro:");

// Answers the news component's question as told and counts what it hears.
class RecordingNewsDelegate : public ZVNewsManagerDelegate {
 public:
  explicit RecordingNewsDelegate(bool allows) : allows_(allows) {}
  bool canNewsBeAutoShown(AbstractNewsManager&) override {
    ++questions;
    return allows_;
  }
  void newsWereShown(AbstractNewsManager&) override { ++shownReports; }

  int questions = 0;
  int shownReports = 0;

 private:
  bool allows_;
};

// A news component over a saved feed (or none) and fresh settings; it asks
// no server. The shared news window is hidden again at the end.
class NewsManagerFixture {
 public:
  // With std::nullopt not even the News folder is made; an empty byte array would still leave an
  // empty news.xml.
  explicit NewsManagerFixture(const std::optional<QByteArray>& savedFeed = kTwoItemFeed) {
    if (savedFeed) {
      root.makeDir("News");
      QFile file(root.qpath() + QStringLiteral("/News/news.xml"));
      file.open(QIODevice::WriteOnly);
      file.write(*savedFeed);
    }
  }
  ~NewsManagerFixture() { NewsDialogWC::sharedController().hideItself(); }

  // The cache folder is the one the constructor wrote news.xml into, which is how the manager
  // comes by its feed without a download.
  std::unique_ptr<ZVNewsManager> makeManager() {
    NewsFeedDownloader::Settings settings;
    settings.cacheFolderPath = root.qpath() + QStringLiteral("/News");
    settings.keyPrefix = kNewsPrefix;
    return std::make_unique<ZVNewsManager>(std::move(settings), 1, true);
  }
  // Gives an invalid QVariant while nothing is stored, so the tests use isValid() to tell "never
  // marked" from a stored id.
  QVariant storedLastShownId() { return defaults.store().value(kNewsPrefix + QStringLiteral("lastShownId")); }
  static QString shownText() {
    return NewsDialogWC::sharedController().window()->findChild<QTextBrowser*>()->toPlainText();
  }

  FreshStandardDefaults defaults;
  TempDir root;
};

}  // namespace

TEST(ZVNewsManager, NewsIsFreshWhileAnItemIsNewerThanTheLastOneShown) {
  struct Case {
    const char* name;
    QVariant lastShownId;
    bool fresh;
  };
  // The newest id in the feed is 7, so a stored 3 leaves news fresh and a stored 7 does not. The
  // double 9.0 still counts as a number, while the text "7" and the boolean are treated as if
  // nothing had been shown.
  const Case cases[] = {
      {"nothing shown yet", QVariant(), true},
      {"an older item shown", QVariant(qint64(3)), true},
      {"the newest shown", QVariant(qint64(7)), false},
      {"a newer id shown", QVariant(9.0), false},
      {"a text, not a number", QVariant(QStringLiteral("7")), true},
      {"a boolean, not a number", QVariant(true), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps an id stored by one case from reaching the next.
    NewsManagerFixture fixture;
    if (c.lastShownId.isValid()) fixture.defaults.store().setValue(kNewsPrefix + "lastShownId", c.lastShownId);
    const auto manager = fixture.makeManager();
    EXPECT_EQ(manager->hasFreshNews(), c.fresh);
    EXPECT_EQ(manager->autoshowType(), 1);
  }

  NewsManagerFixture withoutFeed(std::nullopt);
  const auto manager = withoutFeed.makeManager();
  EXPECT_FALSE(manager->hasFreshNews());
  EXPECT_EQ(manager->autoshowType(), 0);
}

TEST(ZVNewsManager, ShowsByItselfOnlyWithFreshNewsAndTheDelegatesConsent) {
  {
    SCOPED_TRACE("the delegate refuses");
    NewsManagerFixture fixture;
    // Declared before the manager and so destroyed after it: the raw pointer given to setDelegate
    // stays valid for the manager's whole life.
    RecordingNewsDelegate delegate(false);
    const auto manager = fixture.makeManager();
    manager->setDelegate(&delegate);
    manager->showAutomatically();
    EXPECT_EQ(delegate.questions, 1);
    EXPECT_EQ(delegate.shownReports, 0);
    EXPECT_FALSE(NewsDialogWC::sharedController().isShown());
    // A refusal must leave no trace: the news stays fresh and no id is stored.
    EXPECT_TRUE(manager->hasFreshNews());
    EXPECT_FALSE(fixture.storedLastShownId().isValid());
  }
  {
    SCOPED_TRACE("the delegate allows");
    NewsManagerFixture fixture;
    RecordingNewsDelegate delegate(true);
    const auto manager = fixture.makeManager();
    manager->setDelegate(&delegate);
    // Read after the manager is made, so that only synchronizations from the show itself can raise
    // the count.
    const int synchronizations = fixture.defaults.store().synchronizeCount();
    manager->showAutomatically();
    EXPECT_TRUE(NewsDialogWC::sharedController().isShown());
    EXPECT_TRUE(NewsManagerFixture::shownText().contains("Seven"));
    EXPECT_EQ(delegate.shownReports, 1);
    EXPECT_EQ(fixture.storedLastShownId(), QVariant(qint64(7)));
    EXPECT_GT(fixture.defaults.store().synchronizeCount(), synchronizations);
    EXPECT_FALSE(manager->hasFreshNews());

    // Seen news does not show by itself again, nor is the delegate asked.
    NewsDialogWC::sharedController().hideItself();
    // The window has just been hidden, so only this call could make isShown true again; both
    // counters must stay at the 1 left by the first show.
    manager->showAutomatically();
    EXPECT_EQ(delegate.questions, 1);
    EXPECT_EQ(delegate.shownReports, 1);
    EXPECT_FALSE(NewsDialogWC::sharedController().isShown());
  }
}

TEST(ZVNewsManager, TheNewsCommandShowsWhateverThereIsAndMarksItSeen) {
  {
    SCOPED_TRACE("no feed");
    NewsManagerFixture fixture(std::nullopt);
    // A delegate that would refuse proves that the explicit command does not ask: the window opens
    // and questions stays 0.
    RecordingNewsDelegate delegate(false);
    const auto manager = fixture.makeManager();
    manager->setDelegate(&delegate);
    manager->showWindowAutomatically();
    EXPECT_TRUE(NewsDialogWC::sharedController().isShown());
    EXPECT_TRUE(NewsManagerFixture::shownText().contains("no news")) << NewsManagerFixture::shownText().toStdString();
    EXPECT_FALSE(fixture.storedLastShownId().isValid());
    EXPECT_EQ(delegate.questions, 0);
  }
  {
    SCOPED_TRACE("seen news shows again");
    NewsManagerFixture fixture;
    // With 7 already stored nothing is fresh, yet the window must still list the feed, down to the
    // older item.
    fixture.defaults.store().setValue(kNewsPrefix + "lastShownId", qint64(7));
    const auto manager = fixture.makeManager();
    manager->showWindowAutomatically();
    EXPECT_TRUE(NewsManagerFixture::shownText().contains("Three"));
    EXPECT_EQ(fixture.storedLastShownId(), QVariant(qint64(7)));
  }
  {
    SCOPED_TRACE("at a position");
    NewsManagerFixture fixture;
    RecordingNewsDelegate delegate(false);
    const auto manager = fixture.makeManager();
    manager->setDelegate(&delegate);
    manager->showAtPosition(QPoint(40, 30), QPoint(50, 30));
    QWidget* window = NewsDialogWC::sharedController().window();
    EXPECT_TRUE(window->isVisible());
    // frameGeometry includes the window's frame, so it is the outer corner that must land on the
    // first point.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(fixture.storedLastShownId(), QVariant(qint64(7)));
    EXPECT_FALSE(manager->hasFreshNews());
    EXPECT_EQ(delegate.questions, 0);
  }
}

TEST(ZVNewsManager, TheApplicationsComponentKeepsItsFeedInTheDataFolderUnderTheNewsKeys) {
  FreshStandardDefaults defaults;
  ZVNewsManager manager(QStringLiteral("group.example"), std::nullopt, 1, QString(), nullptr, true);
  const NewsFeedDownloader::Settings& settings = manager.downloader().settings();
  EXPECT_EQ(settings.feedUrl, std::nullopt);
  // An ASSERT, because the next line dereferences this optional.
  ASSERT_TRUE(PromoManager::subfolderNameInApplicationSupport());
  EXPECT_EQ(settings.cacheFolderPath, *PromoManager::subfolderNameInApplicationSupport() + "/News");
  EXPECT_EQ(settings.keyPrefix, PromoManager::newsDownloaderKeyPrefix());
  EXPECT_EQ(manager.newsType(), 1);
  EXPECT_TRUE(manager.blockSuperNews());
}
