#include "promo/NewsDialogWC.h"

#include "FakeXdgOpen.h"
#include "LoopbackHttpServer.h"
#include "appstyle/PopupContentWindow.h"
#include "promo/ConfinedTextBrowser.h"
#include "uikit/AttributedTextField.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

NewsFeed newsFeedOf(const QList<NewsItem>& items) {
  NewsFeed feed;
  feed.items = items;
  return feed;
}

// The address of every link and the name of every image in `document`.
QStringList linksAndImagesOf(const QTextDocument& document) {
  QStringList found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.isAnchor()) found.append(format.anchorHref());
      if (format.isImageFormat()) found.append(format.toImageFormat().name());
    }
  }
  return found;
}

// The shared news window, showing `feed`; hidden again at the end.
class ShownNews {
 public:
  explicit ShownNews(const std::optional<NewsFeed>& feed) { NewsDialogWC::sharedController().showFeed(feed); }
  ~ShownNews() { NewsDialogWC::sharedController().hideItself(); }
  QTextBrowser* browser() const { return NewsDialogWC::sharedController().window()->findChild<QTextBrowser*>(); }
};

}  // namespace

TEST(NewsDialogWC, ShowsEveryTextOfTheFeedLiterally) {
  NewsItem hostile;
  hostile.id = 1;
  hostile.title = QStringLiteral("<b>x</b>");
  hostile.text = QStringLiteral("<img src=\"http://127.0.0.1:9/spy.png\"> & <a href=\"file:///etc\">here</a>\nnext");
  hostile.link = QUrl(QStringLiteral("https://example.org/a?b=\"c\"&d=<e>"));
  ShownNews shown(newsFeedOf({hostile}));

  EXPECT_TRUE(NewsDialogWC::sharedController().isShown());
  EXPECT_EQ(NewsDialogWC::sharedController().window()->windowTitle(), "News");
  const QString text = shown.browser()->toPlainText();
  EXPECT_TRUE(text.contains("<b>x</b>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<img src=\"http://127.0.0.1:9/spy.png\"> & <a href=\"file:///etc\">here</a>"));
  EXPECT_TRUE(text.contains("\nnext") || text.contains(QChar::LineSeparator + QStringLiteral("next")));
  // The one link is the item's own, whole, and nothing is an image.
  EXPECT_EQ(linksAndImagesOf(*shown.browser()->document()), QStringList{hostile.link->toString(QUrl::FullyEncoded)});
}

TEST(NewsDialogWC, EscapeHidesTheWindowAndShowingAgainBringsItBack) {
  ShownNews shown(std::nullopt);
  QWidget* window = NewsDialogWC::sharedController().window();
  EXPECT_TRUE(shown.browser()->toPlainText().contains("no news"));
  auto* popup = dynamic_cast<PopupContentWindow*>(window);
  ASSERT_TRUE(popup) << "the application's own window look";
  EXPECT_EQ(popup->headerTitle()->attributedStringValue().text, "News");
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(NewsDialogWC::sharedController().isShown());
  NewsDialogWC::sharedController().showFeed(std::nullopt);
  EXPECT_TRUE(NewsDialogWC::sharedController().isShown());
  EXPECT_EQ(window, NewsDialogWC::sharedController().window());
}

TEST(NewsDialogWC, OpensOnlyWebLinksInTheBrowser) {
  FakeXdgOpen xdgOpen;
  ShownNews shown(std::nullopt);
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "http://example.org/news",
                           "https://user:secret@example.org/", "news/2", "mailto:a@example.org"};
  for (const char* link : refused) emit shown.browser()->anchorClicked(QUrl(QString::fromLatin1(link)));
  const QUrl news(QStringLiteral("https://example.org/news?id=2&from=app"));
  emit shown.browser()->anchorClicked(news);
  ASSERT_TRUE(xdgOpen.waitForEndedRuns(1));
  EXPECT_EQ(xdgOpen.urls(), QList<QUrl>{news});
  // Following a link never replaces the news.
  EXPECT_TRUE(shown.browser()->toPlainText().contains("no news"));
}

TEST(NewsDialogWC, LoadsOnlyResourcesCompiledIntoTheProgram) {
  LoopbackHttpServer server;
  ShownNews shown(std::nullopt);
  QTextBrowser* browser = shown.browser();
  const QUrl refused[] = {server.url(QStringLiteral("/spy.png")), QUrl(QStringLiteral("file:///etc/hostname")),
                          QUrl(QStringLiteral("/etc/hostname")), QUrl(QStringLiteral("star_gold.svg"))};
  for (const QUrl& url : refused) {
    SCOPED_TRACE(url.toString().toStdString());
    // An empty answer: a null one would let the document read the file itself.
    EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, url).toByteArray().isEmpty());
    EXPECT_TRUE(browser->loadResource(QTextDocument::HtmlResource, url).toByteArray().isEmpty());
  }
  EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/images/star_gold.svg"))).isValid());
  EXPECT_EQ(server.connectionsAccepted(), 0);
}
