#include "network/HTMLDownloader.h"

#include "CatalogueFixture.h"
#include "EventLoop.h"
#include "FilledFileSystem.h"
#include "QtMessages.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TreeListing.h"
#include "network/HTMLDownloaderFeed.h"
#include "network/HTMLPageCache.h"
#include "network/NetworkAccessFactory.h"
#include "runtime/NotificationCenter.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <functional>

namespace {

// Counts the downloader's two notifications.
struct PostedNotifications {
  PostedNotifications() {
    scope.observe(QLatin1String(CatalogueFixture::kHtmlChanged), [this](const Notification&) { ++htmlChanged; });
    scope.observe(QLatin1String(CatalogueFixture::kMajorVersionUpdated),
                  [this](const Notification&) { ++majorVersionUpdated; });
  }
  NotificationObserverScope scope;
  int htmlChanged = 0;
  int majorVersionUpdated = 0;
};

QVariantMap storedValues(const CatalogueFixture& fixture) {
  QVariantMap values = UserDefaults::standard()->dictionaryRepresentation();
  values.remove(fixture.key("lastUpdateCheck"));
  return values;
}

void expectSameContent(const HTMLDownloader::ContentData& actual, const HTMLDownloader::ContentData& expected) {
  EXPECT_EQ(actual.version, expected.version);
  EXPECT_EQ(actual.majorVersion, expected.majorVersion);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
  EXPECT_EQ(actual.customData, expected.customData);
  EXPECT_EQ(actual.htmlFilePath, expected.htmlFilePath);
  EXPECT_EQ(actual.embeddedFileName, expected.embeddedFileName);
}

}  // namespace

TEST(HTMLDownloader, SavesAValidCataloguePrivatelyAndReportsIt) {
  CatalogueFixture fixture;
  const std::vector<std::string> before = TreeListing::of(fixture.root.path());
  fixture.serve(3, 2, "<h1>Tools</h1>");
  PostedNotifications posted;
  auto downloader = fixture.makeDownloader();
  EXPECT_TRUE(downloader->buildContentData().isEmbedded());
  ASSERT_TRUE(fixture.settle(*downloader));

  ASSERT_EQ(fixture.server.requests().size(), 2);
  EXPECT_EQ(fixture.server.requests()[0].target, "/pro-support/v3/trevant-free/tools.xml");
  EXPECT_EQ(fixture.server.requests()[1].target, "/catalogue/page-3.html");
  EXPECT_EQ(CatalogueFixture::read(fixture.pagePath(3)), "<h1>Tools</h1>");
  EXPECT_EQ(TreeListing::permissionBits(QFile::encodeName(fixture.cacheFolder() + QStringLiteral("/Kelvet_v3")).toStdString()), 0700u);
  EXPECT_EQ(posted.htmlChanged, 1);
  EXPECT_EQ(posted.majorVersionUpdated, 1);

  const HTMLDownloader::ContentData content = downloader->buildContentData();
  EXPECT_EQ(content.version, 3);
  EXPECT_EQ(content.majorVersion, 2);
  EXPECT_EQ(content.width, 900);
  EXPECT_EQ(content.height, 600);
  EXPECT_EQ(content.customData, "extra");
  EXPECT_EQ(content.htmlFilePath, fixture.pagePath(3));
  EXPECT_EQ(content.embeddedFileName, "kelvet_Free.html");

  // The values outlive the downloader.
  EXPECT_EQ(fixture.defaults.store().value(fixture.key("version")).toInt(), 3);
  EXPECT_EQ(fixture.defaults.store().value(fixture.key("majorVersion")).toInt(), 2);
  expectSameContent(HTMLDownloader(fixture.initData()).buildContentData(), content);

  // Everything new lies in the cache folder.
  const QString cacheBelowRoot = QDir(fixture.root.qpath()).relativeFilePath(fixture.cacheFolder());
  for (const std::string& line : TreeListing::of(fixture.root.path())) {
    if (std::find(before.begin(), before.end(), line) != before.end()) continue;
    const QString path = QString::fromStdString(line).section(QLatin1Char(' '), 0, 0);
    EXPECT_TRUE(cacheBelowRoot.startsWith(path) || path.startsWith(cacheBelowRoot)) << line;
  }
}

TEST(HTMLDownloader, KeepsTheLastGoodCopyWhenAFetchIsRefused) {
  struct Case {
    const char* name;
    std::function<void(CatalogueFixture&, LoopbackHttpServer& other)> serve;
  };
  const auto feedWithUrl = [](CatalogueFixture& f, const QString& url) {
    f.server.enqueueAnswer(CatalogueFixture::answer(CatalogueFixture::feed("4", "3", "900", "600", url)));
    f.server.setDefaultAnswer(CatalogueFixture::answer("<p>must not be saved</p>"));
  };
  const auto feedWithWidth = [](CatalogueFixture& f, const QString& width) {
    f.server.enqueueAnswer(CatalogueFixture::answer(CatalogueFixture::feed("4", "3", width, "600", f.pageAddress(4))));
    f.server.setDefaultAnswer(CatalogueFixture::answer("<p>must not be saved</p>"));
  };
  const auto huge = [](qint64 bytes) {
    LoopbackHttpServer::Answer answer;
    answer.hugeBodyBytes = bytes;
    return answer;
  };
  const auto redirectTo = [](const QUrl& target) {
    LoopbackHttpServer::Answer answer;
    answer.status = 302;
    answer.headers = {{"Location", target.toEncoded()}};
    return answer;
  };
  const Case cases[] = {
      {"malformed XML", [](CatalogueFixture& f, auto&) {
         f.server.enqueueAnswer(CatalogueFixture::answer("<kelvet><version>4</version><width>900</kelvet>"));
       }},
      {"another root", [](CatalogueFixture& f, auto&) {
         QByteArray body = f.feed(4, 3);
         body.replace("kelvet>", "catalogue>");
         f.server.enqueueAnswer(CatalogueFixture::answer(body));
       }},
      {"a DTD with an entity", [](CatalogueFixture& f, auto&) {
         QByteArray body = f.feed(4, 3);
         body.replace("<kelvet>", "<!DOCTYPE kelvet [<!ENTITY w \"900\">]>\n<kelvet>");
         body.replace("<width>900</width>", "<width>&w;</width>");
         f.server.enqueueAnswer(CatalogueFixture::answer(body));
       }},
      {"width 1e9", [&](CatalogueFixture& f, auto&) { feedWithWidth(f, QStringLiteral("1e9")); }},
      {"width -5", [&](CatalogueFixture& f, auto&) { feedWithWidth(f, QStringLiteral("-5")); }},
      {"width out of range", [&](CatalogueFixture& f, auto&) { feedWithWidth(f, QStringLiteral("2001")); }},
      {"url on another host", [&](CatalogueFixture& f, auto&) {
         feedWithUrl(f, QStringLiteral("https://downloads.example.org/catalogue/page-4.html"));
       }},
      {"url over http to another host", [&](CatalogueFixture& f, auto&) {
         feedWithUrl(f, QStringLiteral("http://downloads.example.org/catalogue/page-4.html"));
       }},
      {"url on another port", [&](CatalogueFixture& f, LoopbackHttpServer& other) {
         feedWithUrl(f, other.url(QStringLiteral("/catalogue/page-4.html")).toString());
       }},
      {"url climbing with ..", [&](CatalogueFixture& f, auto&) {
         feedWithUrl(f, QStringLiteral("http://127.0.0.1:%1/catalogue/../../private/page.html").arg(f.server.port()));
       }},
      {"url climbing with %2e%2e", [&](CatalogueFixture& f, auto&) {
         feedWithUrl(f, QStringLiteral("http://127.0.0.1:%1/catalogue/%2e%2e/private/page.html").arg(f.server.port()));
       }},
      {"feed over the cap", [&](CatalogueFixture& f, auto&) { f.server.enqueueAnswer(huge(1024 * 1024)); }},
      {"page over the cap", [&](CatalogueFixture& f, auto&) {
         f.server.enqueueAnswer(CatalogueFixture::answer(f.feed(4, 3)));
         f.server.enqueueAnswer(huge(4 * 1024 * 1024));
       }},
      {"silent feed", [](CatalogueFixture& f, auto&) {
         LoopbackHttpServer::Answer silent;
         silent.silent = true;
         f.server.enqueueAnswer(silent);
       }},
      {"feed redirected to another host", [&](CatalogueFixture& f, LoopbackHttpServer& other) {
         f.server.enqueueAnswer(redirectTo(other.url(QStringLiteral("/tools.xml"))));
       }},
      {"page redirected to another host", [&](CatalogueFixture& f, LoopbackHttpServer& other) {
         f.server.enqueueAnswer(CatalogueFixture::answer(f.feed(4, 3)));
         f.server.enqueueAnswer(redirectTo(other.url(QStringLiteral("/page.html"))));
       }},
      {"page not found", [](CatalogueFixture& f, auto&) {
         f.server.enqueueAnswer(CatalogueFixture::answer(f.feed(4, 3)));
         f.server.enqueueAnswer(CatalogueFixture::answer("gone", 404));
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueFixture fixture;
    // Long enough for a first fetch on a busy machine; only the silent feed waits it out.
    fixture.timeoutMs = 4000;
    LoopbackHttpServer other;
    other.setDefaultAnswer(CatalogueFixture::answer(fixture.feed(4, 3)));
    fixture.serve(3, 2, "<h1>Tools 3</h1>");
    auto downloader = fixture.makeDownloader();
    ASSERT_TRUE(fixture.settle(*downloader));
    ASSERT_EQ(CatalogueFixture::read(fixture.pagePath(3)), "<h1>Tools 3</h1>");
    const std::vector<std::string> listing = TreeListing::of(fixture.root.path());
    const auto contents = TreeListing::contents(fixture.root.path());
    const HTMLDownloader::ContentData content = downloader->buildContentData();
    const QVariantMap stored = storedValues(fixture);

    fixture.now = fixture.now.addDays(8);
    c.serve(fixture, other);
    PostedNotifications posted;
    const QStringList messages = qtMessagesDuring([&] {
      downloader->updateIfNeeded();
      ASSERT_TRUE(downloader->isUpdating());
      ASSERT_TRUE(fixture.settle(*downloader));
    });

    expectSameContent(downloader->buildContentData(), content);
    EXPECT_EQ(storedValues(fixture), stored);
    EXPECT_EQ(TreeListing::of(fixture.root.path()), listing);
    EXPECT_EQ(TreeListing::contents(fixture.root.path()), contents);
    EXPECT_EQ(posted.htmlChanged, 0);
    EXPECT_EQ(posted.majorVersionUpdated, 0);
    EXPECT_TRUE(other.requests().isEmpty());
    EXPECT_EQ(messages.filter(QStringLiteral("catalogue keeps its last good copy")).size(), 1) << messages.join('\n').toStdString();
    for (const QString& message : messages) {
      EXPECT_FALSE(message.contains(QString::number(fixture.server.port()))) << message.toStdString();
      EXPECT_FALSE(message.contains(QStringLiteral("example.org"))) << message.toStdString();
    }
  }
}

TEST(HTMLDownloader, ReadsOnlyPlainDecimalIntegersInRange) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {{"812", 812}, {"400", 400}, {"2000", 2000}, {"0400", 400}, {"399", std::nullopt}, {"2001", std::nullopt}, {"1e9", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt}, {" 500", std::nullopt}, {"500 ", std::nullopt}, {"", std::nullopt}, {"5.0", std::nullopt}, {"0x200", std::nullopt}, {"99999999999", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(HTMLDownloaderFeed::decimalInRange(QString::fromUtf8(c.text), 400, 2000), c.value) << c.text;
  }
}

TEST(HTMLDownloader, TakesAPageAddressOnlyOnTheFeedsOwnOrigin) {
  const QUrl feed(QStringLiteral("https://downloads.example.org/pro-support/v3/trevant-free/tools.xml"));
  struct Case {
    const char* address;
    bool acceptable;
  };
  const Case cases[] = {
      {"https://downloads.example.org/catalogue/kelvet.html", true},
      {"https://DOWNLOADS.example.org:443/catalogue/kelvet.html?v=4", true},
      {"https://example.org/catalogue/kelvet.html", false},
      {"http://downloads.example.org/catalogue/kelvet.html", false},
      {"https://downloads.example.org:8443/catalogue/kelvet.html", false},
      {"https://user@downloads.example.org/catalogue/kelvet.html", false},
      {"https://downloads.example.org/catalogue/../secret.html", false},
      {"https://downloads.example.org/catalogue/%2E%2E/secret.html", false},
      {"https://downloads.example.org/catalogue/..%5csecret.html", false},
      {"/catalogue/kelvet.html", false},
      {"kelvet.html", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HTMLDownloaderFeed::isAcceptablePageAddress(QString::fromUtf8(c.address), feed), c.acceptable)
        << c.address;
  }
}

TEST(HTMLDownloader, AsksTheFeedAtMostOnceAPeriodWhateverTheOutcome) {
  struct Case {
    const char* name;
    bool succeeds;
  };
  for (const Case c : {Case{"after a good fetch", true}, Case{"after a failed fetch", false}}) {
    SCOPED_TRACE(c.name);
    CatalogueFixture fixture;
    if (c.succeeds) {
      fixture.serve(3, 2, "<h1>Tools 3</h1>");
    } else {
      fixture.server.enqueueAnswer(CatalogueFixture::answer("down", 503));
    }
    {
      auto first = fixture.makeDownloader();
      qtMessagesDuring([&] { ASSERT_TRUE(fixture.settle(*first)); });
    }
    const int requests = fixture.server.requests().size();

    fixture.now = fixture.now.addDays(1);
    auto second = fixture.makeDownloader();
    second->updateIfNeeded();
    EXPECT_FALSE(second->isUpdating());
    EXPECT_EQ(fixture.server.requests().size(), requests);

    fixture.now = fixture.now.addDays(7);
    fixture.serve(3, 2, "<h1>Tools 3</h1>");
    second->updateIfNeeded();
    EXPECT_TRUE(second->isUpdating());
    ASSERT_TRUE(fixture.settle(*second));
    EXPECT_GT(fixture.server.requests().size(), requests);
    EXPECT_EQ(fixture.server.requests()[requests].target, "/pro-support/v3/trevant-free/tools.xml");
  }
}

TEST(HTMLDownloader, FetchesNothingWithoutAFeedAddress) {
  CatalogueFixture fixture;
  HTMLDownloaderInitData data = fixture.initData();
  data.setXml_url(std::nullopt);
  const int refusedBefore = NetworkAccessFactory::refusedCount();
  HTMLDownloader downloader(data);
  downloader.updateIfNeeded();
  EXPECT_FALSE(downloader.isUpdating());
  QCoreApplication::processEvents();
  EXPECT_FALSE(downloader.isUpdating());
  EXPECT_TRUE(fixture.server.requests().isEmpty());
  EXPECT_EQ(NetworkAccessFactory::refusedCount(), refusedBefore);
  EXPECT_FALSE(fixture.defaults.store().contains(fixture.key("lastUpdateCheck")));
  EXPECT_FALSE(QFile::exists(fixture.cacheFolder()));
  const HTMLDownloader::ContentData content = downloader.buildContentData();
  EXPECT_TRUE(content.isEmbedded());
  EXPECT_EQ(content.width, 812);
  EXPECT_EQ(content.height, 471);
}

TEST(HTMLDownloader, FetchesAVersionsPageOnlyWhileItsFileIsMissing) {
  CatalogueFixture fixture;
  fixture.serve(3, 2, "<h1>Tools 3</h1>");
  auto downloader = fixture.makeDownloader();
  ASSERT_TRUE(fixture.settle(*downloader));
  ASSERT_EQ(fixture.server.requests().size(), 2);

  // The same version with a new major version: only the feed is asked.
  PostedNotifications posted;
  fixture.now = fixture.now.addDays(8);
  fixture.server.enqueueAnswer(CatalogueFixture::answer(fixture.feed(3, 5, 1000, 700)));
  downloader->updateIfNeeded();
  ASSERT_TRUE(fixture.settle(*downloader));
  EXPECT_EQ(fixture.server.requests().size(), 3);
  EXPECT_EQ(posted.htmlChanged, 0);
  EXPECT_EQ(posted.majorVersionUpdated, 1);
  EXPECT_EQ(downloader->buildContentData().majorVersion, 5);
  EXPECT_EQ(downloader->buildContentData().width, 1000);
  EXPECT_EQ(downloader->buildContentData().htmlFilePath, fixture.pagePath(3));

  // Without its file the built-in page shows until the page is fetched again.
  ASSERT_TRUE(QFile::remove(fixture.pagePath(3)));
  EXPECT_TRUE(downloader->buildContentData().isEmbedded());
  fixture.now = fixture.now.addDays(8);
  fixture.serve(3, 5, "<h1>Tools 3 again</h1>");
  downloader->updateIfNeeded();
  ASSERT_TRUE(fixture.settle(*downloader));
  EXPECT_EQ(fixture.server.requests().size(), 5);
  EXPECT_EQ(CatalogueFixture::read(fixture.pagePath(3)), "<h1>Tools 3 again</h1>");
  EXPECT_EQ(posted.htmlChanged, 1);
  EXPECT_EQ(posted.majorVersionUpdated, 1);
}

TEST(HTMLDownloader, FallsBackToTheBuiltInValuesWhenAStoredValueIsBad) {
  struct Case {
    const char* name;
    const char* key;
    QVariant value;
    bool remove;
  };
  const Case cases[] = {
      {"all good", nullptr, {}, false},
      {"width as text", "width", QStringLiteral("900"), false},
      {"width out of range", "width", 5000, false},
      {"negative version", "version", -1, false},
      {"fractional height", "height", 600.5, false},
      {"major version missing", "majorVersion", {}, true},
      {"data too long", "data", QString(5000, QLatin1Char('d')), false},
      {"data as a number", "data", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueFixture fixture;
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:version", 3);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:majorVersion", 2);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:width", 900);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:height", 600.0);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:data", QStringLiteral("extra"));
    if (c.remove) fixture.defaults.store().removeValue(fixture.key(c.key));
    if (c.key && !c.remove) fixture.defaults.store().setValue(fixture.key(c.key), c.value);
    HTMLDownloaderInitData data = fixture.initData();
    data.setXml_url(std::nullopt);
    const HTMLDownloader::ContentData content = HTMLDownloader(data).buildContentData();
    const bool good = c.key == nullptr;
    EXPECT_EQ(content.version, good ? 3 : 0);
    EXPECT_EQ(content.majorVersion, good ? 2 : 0);
    EXPECT_EQ(content.width, good ? 900 : 812);
    EXPECT_EQ(content.height, good ? 600 : 471);
    EXPECT_EQ(content.customData, good ? QStringLiteral("extra") : QString());
  }
}

TEST(HTMLDownloader, NeverWritesOrShowsThroughALinkInTheCacheFolder) {
  struct Case {
    const char* name;
    std::function<void(CatalogueFixture&)> plant;
  };
  const Case cases[] = {
      {"version folder is a link", [](CatalogueFixture& f) {
         QDir().mkpath(f.cacheFolder());
         QFile::link(f.root.qpath() + QStringLiteral("/outside"), f.cacheFolder() + QStringLiteral("/Kelvet_v3"));
       }},
      {"page name is a link", [](CatalogueFixture& f) {
         QDir().mkpath(f.cacheFolder() + QStringLiteral("/Kelvet_v3"));
         QFile::link(f.root.qpath() + QStringLiteral("/outside/secret.txt"), f.pagePath(3));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueFixture fixture;
    fixture.root.writeFile("outside/secret.txt", 6, 's');
    c.plant(fixture);
    // A stored version whose page is reached only through the link.
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:version", 3);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:majorVersion", 2);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:width", 900);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:height", 600);
    fixture.defaults.set("PROMO_MANAGER:kelvet_pro:data", QString());
    const std::vector<std::string> listing = TreeListing::of(fixture.root.path());

    fixture.serve(3, 2, "<h1>Tools 3</h1>");
    auto downloader = fixture.makeDownloader();
    EXPECT_TRUE(downloader->buildContentData().isEmbedded());
    qtMessagesDuring([&] { ASSERT_TRUE(fixture.settle(*downloader)); });
    EXPECT_EQ(TreeListing::of(fixture.root.path()), listing);
    EXPECT_EQ(CatalogueFixture::read(fixture.root.qpath() + QStringLiteral("/outside/secret.txt")), "ssssss");
    EXPECT_TRUE(downloader->buildContentData().isEmbedded());
  }
}

// A page that does not reach a full disk whole is not saved, and says why:
// no empty page is left for a start to show.
TEST(HTMLPageCache, APageOnAFullDiskIsNotSavedAndSaysWhy) {
  TempDir dir;
  ScratchMount disk(dir.path(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  HTMLDownloaderInitData data;
  data.setCache_folder_path(QString::fromStdString(disk.path() + "/pages"));
  data.setHtml_folder_prefix(QStringLiteral("v"));
  data.setFile_name_to_load(QStringLiteral("page.html"));
  const HTMLPageCache cache(data);
  QString error;
  ASSERT_TRUE(cache.save(1, "<p>made while there was room</p>", error)) << error.toStdString();
  ASSERT_TRUE(cache.save(2, "<p>the page before</p>", error)) << error.toStdString();
  FilledFileSystem full(disk.path());
  EXPECT_FALSE(cache.save(2, QByteArray(100, 'p'), error));
  EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
  QFile page(cache.savedPage(2));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(page.readAll(), "<p>the page before</p>");
}
