#include "network/NewsFeed.h"

#include <gtest/gtest.h>

namespace {

QByteArray newsItemXml(int id, const QString& title = QStringLiteral("t")) {
  return QStringLiteral("<item id=\"%1\"><title>%2</title></item>").arg(id).arg(title).toUtf8();
}

QByteArray newsWithItems(const QByteArray& items) { return "<news>" + items + "</news>"; }

QByteArray newsOfItemCount(int count) {
  QByteArray items;
  for (int id = 1; id <= count; ++id) items += newsItemXml(id);
  return newsWithItems(items);
}

QByteArray newsWithTitle(const QString& title) { return newsWithItems(newsItemXml(1, title)); }

QByteArray newsWithText(const QByteArray& text) {
  return newsWithItems("<item id=\"1\"><title>t</title><text>" + text + "</text></item>");
}

QByteArray newsWithLink(const QByteArray& link) {
  return newsWithItems("<item id=\"1\"><title>t</title><link>" + link + "</link></item>");
}

QByteArray newsWithId(const QByteArray& id) { return newsWithItems("<item id=\"" + id + "\"><title>t</title></item>"); }

}  // namespace

TEST(NewsFeed, ReadsItemsWithTheirTextsLinksAndTheAutoshowWish) {
  const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- this week -->
<news autoshowType="1">
  <item id="3">
    <title>Faster scans &amp; more</title>
    <text>First line
second line &lt;b&gt; stays text</text>
    <link>  https://example.org/news?id=3&amp;from=app  </link>
  </item>
  <item id="9223372036854775807"><title>Ünïcode ✓</title><text><![CDATA[<i>literal</i>]]></text></item>
  <item id="0012"><title></title><text/><link>http://127.0.0.1:8080/local</link></item>
</news>
)";
  QString error;
  const std::optional<NewsFeed> feed = NewsFeed::parse(document, &error);
  ASSERT_TRUE(feed) << error.toStdString();
  EXPECT_EQ(feed->autoshowType, 1);
  ASSERT_EQ(feed->items.size(), 3);

  const NewsItem& first = feed->items[0];
  EXPECT_EQ(first.id, 3);
  EXPECT_EQ(first.title, "Faster scans & more");
  EXPECT_EQ(first.text, "First line\nsecond line <b> stays text");
  EXPECT_EQ(first.link, QUrl(QStringLiteral("https://example.org/news?id=3&from=app")));

  EXPECT_EQ(feed->items[1].id, std::numeric_limits<qint64>::max());
  EXPECT_EQ(feed->items[1].title, QStringLiteral("Ünïcode ✓"));
  EXPECT_EQ(feed->items[1].text, "<i>literal</i>");
  EXPECT_EQ(feed->items[1].link, std::nullopt);

  EXPECT_EQ(feed->items[2].id, 12);
  EXPECT_EQ(feed->items[2].link, QUrl(QStringLiteral("http://127.0.0.1:8080/local")));
  EXPECT_EQ(feed->newestId(), std::numeric_limits<qint64>::max());
}

TEST(NewsFeed, AcceptsValuesAtTheirLimits) {
  struct Case {
    const char* name;
    QByteArray document;
  };
  const Case cases[] = {
      {"no autoshowType, no items", "<news/>"},
      {"50 items", newsOfItemCount(50)},
      {"a title of 200 characters", newsWithTitle(QString(200, QLatin1Char('a')))},
      {"200 characters outside the BMP", newsWithTitle(QString::fromUcs4(std::u32string(200, U'😀').c_str()))},
      {"a text of 4000 characters", newsWithText(QByteArray(4000, 'b'))},
      {"an empty link", newsWithLink("")},
      {"autoshowType 0", "<news autoshowType=\"0\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_TRUE(NewsFeed::parse(c.document, &error)) << error.toStdString();
  }
  EXPECT_EQ(NewsFeed::parse("<news/>")->autoshowType, 0);
  EXPECT_EQ(NewsFeed::parse(newsWithLink(""))->items[0].link, std::nullopt);
}

TEST(NewsFeed, RefusesTheWholeDocumentForAnythingOutOfPlace) {
  struct Case {
    const char* name;
    QByteArray document;
  };
  const Case cases[] = {
      {"empty document", ""},
      {"malformed XML", "<news><item id=\"1\"><title>t</title></news>"},
      {"content after the root", "<news/><news/>"},
      {"DTD with an entity", "<!DOCTYPE news [<!ENTITY boom \"boom\">]><news><item id=\"1\"><title>&boom;</title></item></news>"},
      {"DTD naming an outside file", "<!DOCTYPE news SYSTEM \"https://example.org/news.dtd\"><news/>"},
      {"undeclared entity", "<news><item id=\"1\"><title>&boom;</title></item></news>"},
      {"processing instruction", "<news><?render fast?></news>"},
      {"51 items", newsOfItemCount(51)},
      {"id 0", newsWithId("0")},
      {"id -1", newsWithId("-1")},
      {"id +1", newsWithId("+1")},
      {"id 1e3", newsWithId("1e3")},
      {"id abc", newsWithId("abc")},
      {"id with a blank", newsWithId(" 1")},
      {"id 0x10", newsWithId("0x10")},
      {"id beyond 64 bits", newsWithId("9223372036854775808")},
      {"no id", newsWithItems("<item><title>t</title></item>")},
      {"the same id twice", newsWithItems(newsItemXml(4) + newsItemXml(4))},
      {"no title", newsWithItems("<item id=\"1\"><text>x</text></item>")},
      {"two titles", newsWithItems("<item id=\"1\"><title>a</title><title>b</title></item>")},
      {"title of 201 characters", newsWithTitle(QString(201, QLatin1Char('a')))},
      {"text of 4001 characters", newsWithText(QByteArray(4001, 'b'))},
      {"element inside text", newsWithText("see <b>this</b>")},
      {"element inside title", newsWithItems("<item id=\"1\"><title><img src=\"x\"/></title></item>")},
      {"link over plain http", newsWithLink("http://example.org/")},
      {"javascript link", newsWithLink("javascript:alert(1)")},
      {"file link", newsWithLink("file:///etc/passwd")},
      {"link with user info", newsWithLink("https://user:secret@example.org/")},
      {"relative link", newsWithLink("/news/1")},
      {"unknown element in an item", newsWithItems("<item id=\"1\"><title>t</title><image>x</image></item>")},
      {"unknown element in the feed", "<news><banner/></news>"},
      {"unknown root", "<feed/>"},
      {"unknown attribute", "<news><item id=\"1\" kind=\"x\"><title>t</title></item></news>"},
      {"namespaced element", "<news xmlns:x=\"urn:x\"><x:item id=\"1\"><title>t</title></x:item></news>"},
      {"text between items", "<news>hello<item id=\"1\"><title>t</title></item></news>"},
      {"autoshowType -1", "<news autoshowType=\"-1\"/>"},
      {"autoshowType abc", "<news autoshowType=\"abc\"/>"},
      {"autoshowType 1000", "<news autoshowType=\"1000\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_EQ(NewsFeed::parse(c.document, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << error.toStdString();
  }
}
