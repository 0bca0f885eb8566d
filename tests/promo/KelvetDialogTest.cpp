#include "promo/KelvetDialogWC.h"

#include "appstyle/PopupContentWindow.h"
#include "uikit/AttributedTextField.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include <QImage>

#include <QDir>

#include <QCoreApplication>
#include <QTest>
#include <QTextDocument>
#include <QWidget>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "EventLoop.h"
#include "FakeXdgOpen.h"
#include "network/HTMLDownloader.h"
#include "promo/ConfinedTextBrowser.h"

namespace {

// Records what the window asks and tells, in order.
class RecordingCatalogueDelegate : public KelvetDialogWCDelegate {
 public:
  HTMLDownloader* downloader = nullptr;
  std::vector<std::string> calls;

  HTMLDownloader* toolsDialogWCDownloader(KelvetDialogWC&) override {
    calls.emplace_back("downloader");
    return downloader;
  }
  void toolsDialogWCWasPreseted(KelvetDialogWC& controller) override {
    calls.emplace_back(controller.isShown() ? "presented(shown)" : "presented(hidden)");
  }
  void toolsDialogWCWillClose(KelvetDialogWC& controller) override {
    calls.emplace_back(controller.isShown() ? "willClose(shown)" : "willClose(hidden)");
  }
};

class KelvetDialog : public ::testing::Test {
 protected:
  void TearDown() override {
    controller().setDelegate(nullptr);
    controller().hideItself();
  }
  static KelvetDialogWC& controller() { return KelvetDialogWC::sharedController(); }
  static ConfinedTextBrowser* browser() { return controller().window()->findChild<ConfinedTextBrowser*>(); }
  static QString shownText() { return browser()->toPlainText(); }

  // A downloader that saved the page `page` of version `version`, posting
  // the window's own page-changed notification.
  static std::unique_ptr<HTMLDownloader> downloaderWithPage(CatalogueFixture& fixture, int version,
                                                            const QByteArray& page) {
    fixture.serve(version, 1, page);
    HTMLDownloaderInitData data = fixture.initData();
    data.setHtmlChangedNotificationName(KelvetDialogWC::HtmlChangedNotificationName());
    auto downloader = std::make_unique<HTMLDownloader>(data);
    EXPECT_TRUE(fixture.settle(*downloader));
    return downloader;
  }
};

}  // namespace

TEST_F(KelvetDialog, ShowsTheBuiltInPageWithoutADownloader) {
  struct Case {
    const char* name;
    bool withDelegate;
  };
  for (const Case c : {Case{"no delegate", false}, Case{"a delegate without a downloader", true}}) {
    SCOPED_TRACE(c.name);
    RecordingCatalogueDelegate delegate;
    controller().setDelegate(c.withDelegate ? &delegate : nullptr);
    controller().pleaseShowWindow();
    EXPECT_TRUE(controller().isShown());
    EXPECT_EQ(controller().window()->windowTitle(), "Tools");
    auto* popup = dynamic_cast<PopupContentWindow*>(controller().window());
    ASSERT_TRUE(popup) << "the application's own window look";
    EXPECT_EQ(popup->headerTitle()->attributedStringValue().text, "Tools");
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("More tools"))) << shownText().toStdString();
    EXPECT_TRUE(shownText().contains(QStringLiteral("No other tools are listed yet"))) << shownText().toStdString();
    // Words for the user, none about how the program gets its pages.
    for (const char* word : {"catalogue", "fetch", "feed", "download", "server"}) {
      EXPECT_FALSE(shownText().contains(QLatin1String(word), Qt::CaseInsensitive)) << word;
    }
    EXPECT_EQ(controller().window()->size(), QSize(812, 471));
    if (c.withDelegate) {
      EXPECT_EQ(delegate.calls, (std::vector<std::string>{"downloader", "presented(shown)"}));
    }
    controller().setDelegate(nullptr);
    controller().hideItself();
  }
}

TEST_F(KelvetDialog, ShowsTheSavedPageAtTheFeedsSizeAndFollowsItsChanges) {
  CatalogueFixture fixture;
  auto downloader = downloaderWithPage(fixture, 7, "<html><body><p>Catalogue page 7</p></body></html>");
  RecordingCatalogueDelegate delegate;
  delegate.downloader = downloader.get();
  controller().setDelegate(&delegate);

  controller().pleaseShowWindow();
  EXPECT_EQ(shownText(), "Catalogue page 7");
  EXPECT_EQ(controller().window()->size(), QSize(900, 600));

  // A new page fetched while the window shows replaces the old one.
  fixture.now = fixture.now.addDays(8);
  fixture.serve(8, 2, "<p>Catalogue page 8</p>");
  downloader->updateIfNeeded();
  ASSERT_TRUE(fixture.settle(*downloader));
  EXPECT_EQ(shownText(), "Catalogue page 8");

  // A page gone from the disk leaves the built-in one.
  ASSERT_TRUE(QFile::remove(fixture.pagePath(8)));
  controller().pleaseShowWindow();
  EXPECT_TRUE(shownText().startsWith(QStringLiteral("More tools")));
}

TEST_F(KelvetDialog, OpensOnlyWebLinksInTheBrowser) {
  struct Case {
    const char* link;
    bool opens;
  };
  const Case cases[] = {
      {"https://tools.example.org/product?from=catalogue", true},
      {"http://127.0.0.1:8080/tools", true},
      {"http://tools.example.org/product", false},
      {"https://user:secret@tools.example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"qrc:/kelvet/kelvet_Free.html", false},
      {"mailto:someone@example.org", false},
      {"other-page.html", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfinedTextBrowser::isOpenableLink(QUrl(QString::fromUtf8(c.link))), c.opens) << c.link;
  }

  FakeXdgOpen xdgOpen;
  controller().pleaseShowWindow();
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "other-page.html"}) {
    emit browser()->anchorClicked(QUrl(QString::fromUtf8(refused)));
  }
  const QUrl product(QStringLiteral("https://tools.example.org/product?from=catalogue"));
  emit browser()->anchorClicked(product);
  ASSERT_TRUE(xdgOpen.waitForEndedRuns(1));
  EXPECT_EQ(xdgOpen.urls(), QList<QUrl>{product});
  // The view itself went nowhere.
  EXPECT_TRUE(browser()->source().isEmpty());
}

TEST_F(KelvetDialog, APageNamingLocalPicturesByPathShowsNoneOfThem) {
  // Qt's image loader opens a name as a file path when the view gives it no
  // image; the view must give one, so no local picture is read.
  TempDir folder;
  const QString absolute = QString::fromStdString(folder.file("absolute.png"));
  QImage picture(7, 5, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(absolute));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("relative.png"))));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path())));

  controller().pleaseShowWindow();
  browser()->setHtml(QStringLiteral("<p>pictures</p><img src=\"%1\"><img src=\"relative.png\">").arg(absolute));
  controller().window()->repaint();
  QCoreApplication::processEvents();
  for (const QString& name : {absolute, QStringLiteral("relative.png")}) {
    const QVariant shown = browser()->document()->resource(QTextDocument::ImageResource, QUrl(name));
    QSize size;
    if (shown.typeId() == QMetaType::QImage) size = shown.value<QImage>().size();
    if (shown.typeId() == QMetaType::QPixmap) size = shown.value<QPixmap>().size();
    EXPECT_NE(size, picture.size()) << name.toStdString();
  }
  QDir::setCurrent(previous);
}

TEST_F(KelvetDialog, LoadsNoResourceFromOutsideTheProgram) {
  TempDir folder;
  folder.writeFile("picture.png", 64);
  LoopbackHttpServer server;
  const QUrl outside[] = {server.url(QStringLiteral("/picture.png")),
                          QUrl::fromLocalFile(QString::fromStdString(folder.file("picture.png"))),
                          QUrl(QStringLiteral("picture.png")), QUrl(QStringLiteral("qrc://host/kelvet/kelvet_Free.html"))};
  controller().pleaseShowWindow();
  for (const QUrl& address : outside) {
    EXPECT_TRUE(browser()->loadResource(QTextDocument::ImageResource, address).toByteArray().isEmpty())
        << address.toString().toStdString();
  }
  EXPECT_TRUE(browser()->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("qrc:/kelvet/kelvet_Free.html"))).toByteArray().contains("More tools"));

  // A page naming outside images shows without asking for them.
  browser()->setHtml(QStringLiteral("<p>pictures</p><img src=\"%1\"><img src=\"%2\">")
                         .arg(outside[0].toString(), outside[1].toString()));
  controller().window()->repaint();
  QCoreApplication::processEvents();
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(server.connectionsAccepted(), 0);
  for (const QUrl& address : outside) {
    EXPECT_TRUE(browser()->document()->resource(QTextDocument::ImageResource, address).toByteArray().isEmpty())
        << address.toString().toStdString();
  }
}

TEST_F(KelvetDialog, TellsTheDelegateOncePerShowAndBeforeEachClose) {
  RecordingCatalogueDelegate delegate;
  controller().setDelegate(&delegate);
  const auto takeCalls = [&] { return std::exchange(delegate.calls, {}); };
  using Calls = std::vector<std::string>;

  controller().pleaseShowWindow();
  controller().pleaseShowWindow();
  EXPECT_EQ(takeCalls(), (Calls{"downloader", "presented(shown)", "downloader", "presented(shown)"}));

  controller().window()->close();
  EXPECT_EQ(takeCalls(), Calls{"willClose(shown)"});
  EXPECT_FALSE(controller().isShown());

  controller().pleaseShowWindow();
  takeCalls();
  QTest::keyClick(browser(), Qt::Key_Escape);
  EXPECT_EQ(takeCalls(), Calls{"willClose(shown)"});
  EXPECT_FALSE(controller().isShown());

  controller().hideItself();
  EXPECT_EQ(takeCalls(), Calls{});

  controller().pleaseShowWindow();
  takeCalls();
  controller().hideItself();
  EXPECT_EQ(takeCalls(), Calls{"willClose(shown)"});
  EXPECT_FALSE(controller().isShown());
}
