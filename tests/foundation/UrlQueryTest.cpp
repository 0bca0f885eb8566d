/*
 * Checks how items are added to the query of an address. Each test appends to a QUrl or QUrlQuery
 * and reads the result back through Qt's own parser, mostly fully decoded, so it compares what a
 * receiver gets and not how it was escaped. The last test puts the three ways of adding a random
 * "z" item through the same checks.
 */
#include "foundation/LastAccessDate.h"
#include "foundation/UrlQuery.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace {

QList<std::pair<QString, QString>> itemsOf(const QUrl& url) {
  return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

}  // namespace

TEST(UrlQuery, AppendedItemComesAfterTheExistingOnesAndReplacesNothing) {
  QUrl url("https://example.org/help?utm_source=app&z=1#top");
  UrlQuery::appendQueryItem(url, "z", "2");
  UrlQuery::appendQueryItem(url, "campaign", "spring");
  using Items = QList<std::pair<QString, QString>>;
  EXPECT_EQ(itemsOf(url), (Items{{"utm_source", "app"}, {"z", "1"}, {"z", "2"}, {"campaign", "spring"}}));
  EXPECT_EQ(url.fragment(), "top");
  EXPECT_EQ(url.path(), "/help");
}

TEST(UrlQuery, NamesAndValuesArriveAsGiven) {
  const QString values[] = {"a&b=c", "50% off", "100%25", "x+y z", "#hash", "ünï"};
  for (const QString& value : values) {
    SCOPED_TRACE(value.toStdString());
    QUrl url("https://example.org/?first=1");
    UrlQuery::appendQueryItem(url, "q&=", value);
    QUrlQuery query(url);
    // Written unescaped, the "&" in "a&b=c" would start a new item and give three where two are
    // expected. The check also guards the last() calls below.
    ASSERT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue("first", QUrl::FullyDecoded), "1");
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).last().first, "q&=");
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).last().second, value);
  }
  // Servers read a bare "+" as a space.
  QUrl url("https://example.org/");
  UrlQuery::appendQueryItem(url, "q", "x+y");
  EXPECT_EQ(url.query(QUrl::FullyEncoded), "q=x%2By");
}

TEST(UrlQuery, QueryOfComponentsAndInvalidAddresses) {
  QUrlQuery query("a=1");
  UrlQuery::appendQueryItem(query, "b", "2&3");
  EXPECT_EQ(query.toString(QUrl::FullyEncoded), "a=1&b=2%263");

  QUrl invalid("http://exa mple.org:99999");
  ASSERT_FALSE(invalid.isValid());
  QUrl unchanged = invalid;
  UrlQuery::appendQueryItem(unchanged, "z", "1");
  EXPECT_EQ(unchanged.toString(), invalid.toString());
}

TEST(UrlQuery, RandomZAttributeIsAnUnsigned32BitNumber) {
  const QUrl base("https://example.org/feed.xml?edition=free");
  QUrl inPlace = base;
  UrlQuery::addRandomZAttribute(inPlace);
  const QUrl results[] = {inPlace, UrlQuery::byAddingRandomZAttribute(base),
                          LastAccessDate::URLByAddingRandomZAttribute(base)};
  for (const QUrl& url : results) {
    SCOPED_TRACE(url.toString().toStdString());
    auto items = itemsOf(url);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], std::make_pair(QString("edition"), QString("free")));
    EXPECT_EQ(items[1].first, "z");
    bool isNumber = false;
    // Parsed as 64 bits, so a number too large for 32 bits still parses and is caught by the range
    // check.
    qulonglong number = items[1].second.toULongLong(&isNumber);
    EXPECT_TRUE(isNumber);
    EXPECT_LE(number, 0xFFFFFFFFull);
    // The round trip rules out spellings that parse but are not plain, such as "007", which would
    // come back as "7".
    EXPECT_EQ(QString::number(number), items[1].second);
  }
}
