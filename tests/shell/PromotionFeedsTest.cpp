#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "ApplicationUnderTest.h"
#include "EventLoop.h"
#include "LoopbackHttpServer.h"
#include "TempDir.h"

namespace {

const QByteArray kNewsPath = "/pro-support/v3/trevant-free/news3Pro.xml";
const QByteArray kCataloguePath = "/pro-support/v3/trevant-free/tools.xml";
const QByteArray kPagePath = "/pro-support/v3/trevant-free/kelvet/page.html";
const QString kLastShownKey = QStringLiteral("PROMO_MANAGER:news_pro:lastShownId");

// The application as shipped, with its download server on loopback: the news
// feed has one item the user has not seen, the catalogue feed names a page.
class PromotionFeeds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.isListening());
    dir.makeDir("home/config/Trevant");
    dir.makeDir("home/data");
    writeSettings(QJsonObject{{"DownloadServerURL", server.url(QString()).toString(QUrl::StripTrailingSlash)}});
    LoopbackHttpServer::Answer news;
    news.body =
        "<news autoshowType=\"1\"><item id=\"1\"><title>Hello</title><text>Something new.</text>"
        "<link>https://example.org/new</link></item></news>";
    server.setAnswerForPath(kNewsPath, news);
    LoopbackHttpServer::Answer catalogue;
    catalogue.body = "<kelvet><version>3</version><majorVersion>2</majorVersion><url>" +
                     server.url(QString::fromLatin1(kPagePath)).toEncoded() +
                     "</url><width>812</width><height>471</height><data></data></kelvet>";
    server.setAnswerForPath(kCataloguePath, catalogue);
    LoopbackHttpServer::Answer page;
    page.body = "<html><body><h1>Served catalogue</h1></body></html>";
    server.setAnswerForPath(kPagePath, page);
    prepareApplicationUnderTest(process, dir);
  }
  void TearDown() override { stopApplicationUnderTest(process); }

  QString settingsPath() const {
    return QString::fromStdString(dir.file("home/config/Trevant/com.zelvane.trevant.json"));
  }
  void writeSettings(const QJsonObject& settings) {
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
  }
  QJsonObject settings() const {
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

  void start() {
    process.start(QStringLiteral(TREVANT_PROGRAM), {});
    ASSERT_TRUE(process.waitForStarted(10000));
  }
  bool eachFeedAskedOnce() const {
    return server.requestCount(kNewsPath) == 1 && server.requestCount(kCataloguePath) == 1 &&
           server.requestCount(kPagePath) == 1;
  }
  void quit() {
    process.terminate();
    processEventsUntil([this] { return process.state() == QProcess::NotRunning; });
  }

  LoopbackHttpServer server;
  TempDir dir;
  QProcess process;
};

TEST_F(PromotionFeeds, FreshNewsShowsByItselfAfterEightSecondsOnceAndTheFeedsAreNotAskedAgainAtTheNextStart) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  start();
  ASSERT_TRUE(processEventsUntil([this] { return eachFeedAskedOnce(); }));
  const QString page = QString::fromStdString(dir.file("home/data/com.zelvane.trevant/Kelvet_v3/kelvet.html"));
  EXPECT_TRUE(processEventsUntil([&] { return QFile::exists(page); }));

  // Showing the news by itself marks its item seen in the settings.
  ASSERT_TRUE(processEventsUntil([this] { return settings().contains(kLastShownKey); }));
  EXPECT_GE(sinceStart.elapsed(), 7500) << "the news waits eight seconds after launch";
  EXPECT_EQ(settings().value(kLastShownKey).toInteger(), 1);
  EXPECT_EQ(process.state(), QProcess::Running);
  quit();

  // The next start finds the news seen and both feeds fetched within their
  // periods. The time the news would be due passes (eight seconds, and some
  // to spare) with nothing asked again and nothing shown.
  start();
  processEventsFor(10000);
  EXPECT_EQ(process.state(), QProcess::Running);
  EXPECT_TRUE(eachFeedAskedOnce());
  EXPECT_EQ(settings().value(kLastShownKey).toInteger(), 1);
}

}  // namespace
