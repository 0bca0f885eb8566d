#include "network/NewsFeedDownloader.h"

#include "EventLoop.h"
#include "FilledFileSystem.h"
#include "FreshStandardDefaults.h"
#include "LoopbackHttpServer.h"
#include "QtMessages.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "network/NetworkAccessFactory.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

const QByteArray kOldFeed = R"(<news autoshowType="1"><item id="1"><title>Old</title></item></news>)";
const QByteArray kNewFeed = R"(<news><item id="2"><title>New</title><text>More</text></item></news>)";
const char* const kNewsKeyPrefix = "PROMO_MANAGER:news_pro:";

QByteArray fileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A temporary home for the cache folder ("<root>/data/News"), fresh standard
// settings, a loopback server answering with the new feed, and a clock the
// test moves.
struct NewsDownloadFixture {
  NewsDownloadFixture() {
    LoopbackHttpServer::Answer feed;
    feed.body = kNewFeed;
    server.setDefaultAnswer(feed);
  }

  std::string cacheFolder() const { return root.file("data/News"); }
  std::string savedFeed() const { return cacheFolder() + "/news.xml"; }
  QString lastCheckKey() const { return QString::fromLatin1(kNewsKeyPrefix) + "lastUpdateCheck"; }

  NewsFeedDownloader::Settings settings() {
    NewsFeedDownloader::Settings settings;
    settings.feedUrl = server.url(QStringLiteral("/news3Pro.xml"));
    settings.cacheFolderPath = QString::fromStdString(cacheFolder());
    settings.keyPrefix = QString::fromLatin1(kNewsKeyPrefix);
    settings.now = [this] {
      ++clockReadings;
      return now;
    };
    return settings;
  }

  void keepOldCopy() {
    root.makeDir("data/News");
    writeBytes(savedFeed(), kOldFeed);
  }

  // Runs the loop until the fetch under way, if any, is over.
  static bool waitUntilIdle(NewsFeedDownloader& downloader) {
    return processEventsUntil([&] { return !downloader.isUpdating(); });
  }

  // Starts a downloader with `settings`, counting its reports in `reports`,
  // and runs the loop until its first fetch is over: what it logged.
  QStringList startAndWait(const NewsFeedDownloader::Settings& settings,
                           std::unique_ptr<NewsFeedDownloader>& downloader, int& reports) {
    return qtMessagesDuring([&] {
      downloader = std::make_unique<NewsFeedDownloader>(settings);
      downloader->setFeedChangedHandler([&reports] { ++reports; });
      ASSERT_TRUE(server.waitForRequests(1));
      ASSERT_TRUE(waitUntilIdle(*downloader));
    });
  }

  LoopbackHttpServer server;
  FreshStandardDefaults defaults;
  TempDir root;
  QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(9, 0), Qt::UTC);
  // Every check reads the clock, so a test sees the timer's checks happen.
  int clockReadings = 0;
};

}  // namespace

TEST(NewsFeedDownloader, SavesAValidFeedInAPrivateFolderAndReportsIt) {
  NewsDownloadFixture fixture;
  int reports = 0;
  NewsFeedDownloader downloader(fixture.settings());
  downloader.setFeedChangedHandler([&] { ++reports; });
  EXPECT_EQ(downloader.feed(), std::nullopt);

  ASSERT_TRUE(processEventsUntil([&] { return reports == 1; }));
  ASSERT_EQ(fixture.server.requests().size(), 1);
  EXPECT_EQ(fixture.server.requests()[0].method, "GET");
  EXPECT_EQ(fixture.server.requests()[0].target, "/news3Pro.xml");
  EXPECT_EQ(downloader.feed(), NewsFeed::parse(kNewFeed));
  EXPECT_EQ(fileBytes(fixture.savedFeed()), kNewFeed);
  struct stat folder {};
  ASSERT_EQ(::stat(fixture.cacheFolder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
  EXPECT_EQ(fixture.defaults.store().value(fixture.lastCheckKey()), QVariant(fixture.now.toSecsSinceEpoch()));

  // The next start reads the saved copy before anything is fetched.
  fixture.now = fixture.now.addSecs(60);
  NewsFeedDownloader restarted(fixture.settings());
  EXPECT_EQ(restarted.feed(), NewsFeed::parse(kNewFeed));
}

TEST(NewsFeedDownloader, AFailedFetchKeepsTheLastGoodCopyAndLogsOneLineWithoutTheAddress) {
  struct Case {
    const char* name;
    LoopbackHttpServer::Answer answer;
    int timeoutMs = 15000;
  };
  LoopbackHttpServer::Answer malformed;
  malformed.body = "<news><item id=\"3\"><title>x</news>";
  LoopbackHttpServer::Answer withDtd;
  withDtd.body = "<!DOCTYPE news [<!ENTITY e \"x\">]><news><item id=\"3\"><title>&e;</title></item></news>";
  LoopbackHttpServer::Answer overCap;
  overCap.hugeBodyBytes = 4 * 1024 * 1024;
  LoopbackHttpServer::Answer silent;
  silent.silent = true;
  LoopbackHttpServer::Answer serverError;
  serverError.status = 500;
  serverError.body = kNewFeed;
  LoopbackHttpServer::Answer elsewhere;
  elsewhere.status = 302;
  elsewhere.headers = {{"Location", "https://example.org/news3Pro.xml"}};
  const Case cases[] = {{"malformed XML", malformed}, {"DTD", withDtd}, {"over the cap", overCap}, {"silence", silent, 300}, {"HTTP 500", serverError}, {"redirect to another host", elsewhere}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewsDownloadFixture fixture;
    fixture.keepOldCopy();
    fixture.server.setDefaultAnswer(c.answer);
    const std::vector<std::string> treeBefore = TreeListing::of(fixture.root.path());
    int reports = 0;
    NewsFeedDownloader::Settings settings = fixture.settings();
    settings.timeoutMs = c.timeoutMs;

    std::unique_ptr<NewsFeedDownloader> downloader;
    const QStringList messages = fixture.startAndWait(settings, downloader, reports);

    EXPECT_EQ(reports, 0);
    EXPECT_EQ(downloader->feed(), NewsFeed::parse(kOldFeed));
    EXPECT_EQ(fileBytes(fixture.savedFeed()), kOldFeed);
    EXPECT_EQ(TreeListing::of(fixture.root.path()), treeBefore);
    EXPECT_EQ(fixture.server.requests().size(), 1);
    // The attempt counts: the next one waits a day.
    EXPECT_EQ(fixture.defaults.store().value(fixture.lastCheckKey()), QVariant(fixture.now.toSecsSinceEpoch()));
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith("News feed:")) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QString::number(fixture.server.port()))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains("127.0.0.1")) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains("example.org")) << messages[0].toStdString();
  }
}

// On a full disk the new feed is not saved, which is said, and the last
// good copy stays whole: a save that took a short file for done would have
// put an empty one in its place.
TEST(NewsFeedDownloader, OnAFullDiskKeepsTheLastGoodCopyAndSaysSo) {
  NewsDownloadFixture fixture;
  ScratchMount disk(fixture.root.path(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const std::string folder = disk.path() + "/News";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  writeBytes(folder + "/news.xml", kOldFeed);
  FilledFileSystem full(disk.path());
  NewsFeedDownloader::Settings settings = fixture.settings();
  settings.cacheFolderPath = QString::fromStdString(folder);
  int reports = 0;
  std::unique_ptr<NewsFeedDownloader> downloader;
  const QStringList messages = fixture.startAndWait(settings, downloader, reports);
  EXPECT_EQ(fileBytes(folder + "/news.xml"), kOldFeed);
  EXPECT_EQ(reports, 0);
  ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
  EXPECT_TRUE(messages[0].contains("No space left on device")) << messages[0].toStdString();
}

TEST(NewsFeedDownloader, FetchesOnlyWhenADayHasPassedSinceTheLastAttempt) {
  struct Case {
    const char* name;
    QVariant lastAttempt;  // relative seconds, or a broken value
    bool fetches;
  };
  const Case cases[] = {
      {"never", QVariant(), true},
      {"not a number", QVariant(QStringLiteral("yesterday")), true},
      {"an hour ago", QVariant(qint64(-3600)), false},
      {"almost a day ago", QVariant(qint64(-86399)), false},
      {"a day ago", QVariant(qint64(-86400)), true},
      {"an hour ahead: the clock was turned back", QVariant(qint64(3600)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewsDownloadFixture fixture;
    if (c.lastAttempt.typeId() == QMetaType::LongLong) {
      fixture.defaults.store().setValue(fixture.lastCheckKey(),
                                        fixture.now.toSecsSinceEpoch() + c.lastAttempt.toLongLong());
    } else if (c.lastAttempt.isValid()) {
      fixture.defaults.store().setValue(fixture.lastCheckKey(), c.lastAttempt);
    }
    NewsFeedDownloader downloader(fixture.settings());
    QCoreApplication::processEvents();
    EXPECT_EQ(downloader.isUpdating(), c.fetches);
    ASSERT_TRUE(NewsDownloadFixture::waitUntilIdle(downloader));
    EXPECT_EQ(fixture.server.requests().size(), c.fetches ? 1 : 0);
  }
}

TEST(NewsFeedDownloader, AsksAgainAfterADayWithinOneRunningSession) {
  NewsDownloadFixture fixture;
  NewsFeedDownloader::Settings settings = fixture.settings();
  settings.recheckIntervalMs = 20;
  NewsFeedDownloader downloader(settings);
  ASSERT_TRUE(fixture.server.waitForRequests(1));
  ASSERT_TRUE(NewsDownloadFixture::waitUntilIdle(downloader));

  // An hour later neither a direct call nor the timer asks again.
  fixture.now = fixture.now.addSecs(3600);
  downloader.updateIfNeeded();
  EXPECT_FALSE(downloader.isUpdating());
  const int readings = fixture.clockReadings;
  ASSERT_TRUE(processEventsUntil([&] { return fixture.clockReadings >= readings + 3; }));
  EXPECT_FALSE(downloader.isUpdating());
  EXPECT_EQ(fixture.server.requests().size(), 1);

  // 25 hours after the first attempt the timer asks once more.
  fixture.now = fixture.now.addSecs(24 * 3600);
  ASSERT_TRUE(fixture.server.waitForRequests(2));
  ASSERT_TRUE(NewsDownloadFixture::waitUntilIdle(downloader));
  EXPECT_EQ(fixture.server.requests().size(), 2);
  EXPECT_EQ(fixture.defaults.store().value(fixture.lastCheckKey()), QVariant(fixture.now.toSecsSinceEpoch()));
}

TEST(NewsFeedDownloader, WithoutAFeedAddressAsksNobodyAndKeepsTheSavedCopy) {
  for (const std::optional<QUrl>& address : {std::optional<QUrl>(), std::optional<QUrl>(QUrl())}) {
    NewsDownloadFixture fixture;
    fixture.keepOldCopy();
    NewsFeedDownloader::Settings settings = fixture.settings();
    settings.feedUrl = address;
    settings.recheckIntervalMs = 1;
    NewsFeedDownloader downloader(settings);
    downloader.updateIfNeeded();
    QCoreApplication::processEvents();
    EXPECT_FALSE(downloader.isUpdating());
    EXPECT_EQ(fixture.clockReadings, 0);
    EXPECT_EQ(fixture.server.connectionsAccepted(), 0);
    EXPECT_EQ(NetworkAccessFactory::refusedCount(), 0);
    EXPECT_FALSE(fixture.defaults.store().contains(fixture.lastCheckKey()));
    EXPECT_EQ(downloader.feed(), NewsFeed::parse(kOldFeed));
  }
}

TEST(NewsFeedDownloader, ASavedCopyThatIsNotAValidFeedCountsAsNone) {
  struct Case {
    const char* name;
    QByteArray saved;
  };
  const Case cases[] = {{"malformed", "<news><item"},
                        {"with a DTD", "<!DOCTYPE news [<!ENTITY e \"x\">]><news/>"},
                        {"longer than a fetch may be", "<news>" + QByteArray(300 * 1024, ' ') + "</news>"},
                        {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewsDownloadFixture fixture;
    fixture.root.makeDir("data/News");
    writeBytes(fixture.savedFeed(), c.saved);
    NewsFeedDownloader::Settings settings = fixture.settings();
    settings.feedUrl.reset();
    const QStringList messages = qtMessagesDuring([&] { EXPECT_EQ(NewsFeedDownloader(settings).feed(), std::nullopt); });
    EXPECT_EQ(messages.size(), 1);
  }
}

TEST(NewsFeedDownloader, ReplacesALinkInPlaceOfTheSavedCopyInsteadOfWritingThroughIt) {
  NewsDownloadFixture fixture;
  fixture.root.makeDir("data/News");
  const std::string outside = fixture.root.file("outside.xml");
  writeBytes(outside, kOldFeed);
  ASSERT_EQ(::symlink(outside.c_str(), fixture.savedFeed().c_str()), 0);
  int reports = 0;
  NewsFeedDownloader downloader(fixture.settings());
  downloader.setFeedChangedHandler([&] { ++reports; });
  ASSERT_TRUE(processEventsUntil([&] { return reports == 1; }));
  EXPECT_EQ(fileBytes(outside), kOldFeed);
  EXPECT_FALSE(QFileInfo(QString::fromStdString(fixture.savedFeed())).isSymLink());
  EXPECT_EQ(fileBytes(fixture.savedFeed()), kNewFeed);
}

TEST(NewsFeedDownloader, WritesNothingThroughACacheFolderThatIsALink) {
  NewsDownloadFixture fixture;
  fixture.root.makeDir("data");
  fixture.root.makeDir("elsewhere");
  ASSERT_EQ(::symlink(fixture.root.file("elsewhere").c_str(), fixture.cacheFolder().c_str()), 0);
  std::unique_ptr<NewsFeedDownloader> downloader;
  const QStringList messages = qtMessagesDuring([&] {
    downloader = std::make_unique<NewsFeedDownloader>(fixture.settings());
    ASSERT_TRUE(fixture.server.waitForRequests(1));
    ASSERT_TRUE(NewsDownloadFixture::waitUntilIdle(*downloader));
  });
  EXPECT_FALSE(QFile::exists(QString::fromStdString(fixture.root.file("elsewhere/news.xml"))));
  EXPECT_EQ(downloader->feed(), std::nullopt);
  EXPECT_EQ(messages.filter(QStringLiteral("link or belongs to someone else")).size(), 1)
      << messages.join('\n').toStdString();
}
