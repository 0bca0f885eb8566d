/*
 * Checks the addresses of the promotional feed files that PromoLink builds from a download server,
 * a type, a source and an optional sub-bundle identifier. PromoLinks supplies the whole
 * collection, compared by position with the written-out list; the other tests go through number
 * conversion, PromoLink::create and getNewsLink. The server comes from the default settings held
 * by the fixture, so a test sets it before expecting an address.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "foundation/SiteAddresses.h"
#include "promo/PromoLink.h"
#include "promo/PromoLinks.h"

namespace {

// Sources in number order, each with its types in number order, first
// without and then with the example sub-bundle identifier.
const char* const kExpectedPromoLinkAddresses[] = {
    "https://dl.example.org/pro-support/v3/trevant/tools.xml",
    "https://dl.example.org/pro-support/v3/trevant/tools.xml",
    "https://dl.example.org/pro-support/v3/trevant/news3.xml",
    "https://dl.example.org/pro-support/v3/trevant/news3_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant/news3Pro.xml",
    "https://dl.example.org/pro-support/v3/trevant/news3Pro_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant/QMnews3.xml",
    "https://dl.example.org/pro-support/v3/trevant/QMnews3_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant/QMnews3Pro.xml",
    "https://dl.example.org/pro-support/v3/trevant/QMnews3ProEx4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant/QMnews3QMPro.xml",
    "https://dl.example.org/pro-support/v3/trevant/QMnews3QMPro.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/tools.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/tools.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/news3.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/news3_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/news3Pro.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/news3Pro_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/QMnews3.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/QMnews3_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/QMnews3Pro.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/QMnews3ProEx4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/QMnews3QMPro.xml",
    "https://dl.example.org/pro-support/v3/trevant-free/QMnews3QMPro.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/tools.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/tools.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/news3.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/news3_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/news3Pro.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/news3Pro_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/QMnews3.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/QMnews3_Ex4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/QMnews3Pro.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/QMnews3ProEx4mpleSub12.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/QMnews3QMPro.xml",
    "https://dl.example.org/pro-support/v3/trevant-pro/QMnews3QMPro.xml",
};

class PromoFeedLinks : public ::testing::Test {
 protected:
  void setServer(const QString& root) { defaults.set(SiteAddresses::kDownloadServerKey, root); }

  FreshStandardDefaults defaults;
};

}  // namespace

TEST_F(PromoFeedLinks, TheCollectionHoldsEveryFeedFileCharacterForCharacter) {
  setServer(QStringLiteral("https://dl.example.org"));
  const PromoLinks links;
  EXPECT_EQ(links.title(), QStringLiteral("Trevant Promo links"));
  // 3 sources x 6 types x 2 identifier states make 36 rows, at index source * 12 + type * 2 + (1
  // with an identifier). Index 5 is thus source 0, type 2, with identifier: the newsPro title
  // checked below.
  ASSERT_EQ(links.subitems().size(), std::size(kExpectedPromoLinkAddresses));
  for (size_t i = 0; i < links.subitems().size(); ++i) {
    SCOPED_TRACE(i);
    // The collection hands out its items by their base type; the cast gives null for an item that
    // is no PromoLink, and the assertion stops the test before it is dereferenced.
    const auto link = std::dynamic_pointer_cast<const PromoLink>(links.subitems()[i]);
    ASSERT_NE(link, nullptr);
    const QString address = QString::fromUtf8(kExpectedPromoLinkAddresses[i]);
    EXPECT_EQ(link->urlString(), address);
    ASSERT_TRUE(link->url().has_value());
    EXPECT_EQ(QString::fromUtf8(link->url()->toEncoded()), address);
    // Odd positions carry the identifier even where the address ignores it: rows 0 and 1 share the
    // same tools address, yet just row 1 has an identifier.
    EXPECT_EQ(link->subBundleID().has_value(), i % 2 == 1);
    EXPECT_TRUE(link->treeDescription().startsWith("URL: " + address + "\nDescription: "));
  }
  EXPECT_EQ(links.subitems()[0]->title(), QStringLiteral("Promo link: type tools, source base, sub-bundle ID none"));
  EXPECT_EQ(links.subitems()[5]->title(),
            QStringLiteral("Promo link: type newsPro, source base, sub-bundle ID Ex4mpleSub12"));
}

TEST_F(PromoFeedLinks, NumbersOutsideTheEnumerationsGiveNothing) {
  // Types run from 0 to 5 and sources from 0 to 2, so 6 and 3 are the first numbers past each end.
  EXPECT_FALSE(promoLinkTypeFromRawValue(6).has_value());
  EXPECT_FALSE(promoLinkTypeFromRawValue(-1).has_value());
  EXPECT_FALSE(promoLinkSourceFromRawValue(3).has_value());
  EXPECT_FALSE(promoLinkSourceFromRawValue(-1).has_value());
  // The type comes first and the source second: (6, 0) fails on the type alone, (0, 3) on the
  // source alone.
  EXPECT_FALSE(PromoLink::create(6, 0).has_value());
  EXPECT_FALSE(PromoLink::create(0, 3).has_value());
  EXPECT_EQ(promoLinkTypeFromRawValue(5), PromoLinkType::suiteNewsSuitePro);
  EXPECT_EQ(promoLinkSourceFromRawValue(2), PromoLinkSource::pro);
  EXPECT_EQ(PromoLink::create(2, 1, QStringLiteral("abc")),
            PromoLink(PromoLinkType::newsPro, PromoLinkSource::free, QStringLiteral("abc")));
}

TEST_F(PromoFeedLinks, TheNewsFeedFollowsSuiteAndEditionSubIdentifier) {
  // Has to come before setServer, as the fixture starts with no server.
  EXPECT_FALSE(PromoLink::getNewsLink(false, std::nullopt).has_value()) << "no server configured";
  setServer(QStringLiteral("https://dl.example.org"));
  struct NewsCase {
    bool suite;
    std::optional<QString> subId;
    const char* address;
  };
  // An absent and an empty identifier both add nothing. The non-suite name joins the identifier
  // with an underscore, news3Pro_abc, the suite name without one, QMnews3Proabc; both lie in the
  // directory of the free source.
  const NewsCase cases[] = {
      {false, std::nullopt, "https://dl.example.org/pro-support/v3/trevant-free/news3Pro.xml"},
      {false, QString(), "https://dl.example.org/pro-support/v3/trevant-free/news3Pro.xml"},
      {false, QStringLiteral("abc"), "https://dl.example.org/pro-support/v3/trevant-free/news3Pro_abc.xml"},
      {true, QStringLiteral("abc"), "https://dl.example.org/pro-support/v3/trevant-free/QMnews3Proabc.xml"},
      {true, std::nullopt, "https://dl.example.org/pro-support/v3/trevant-free/QMnews3Pro.xml"},
  };
  for (const NewsCase& c : cases) {
    SCOPED_TRACE(c.address);
    const std::optional<QUrl> news = PromoLink::getNewsLink(c.suite, c.subId);
    ASSERT_TRUE(news.has_value());
    EXPECT_EQ(QString::fromUtf8(news->toEncoded()), QString::fromUtf8(c.address));
  }
  // A sub-identifier that could leave the directory gives no address.
  for (const char* subId : {"../x", "a/b", "a?b=c", "a#b", "a%2Fb", "a..b"}) {
    // The server is still the one that gave addresses above, so the refusal is due to the
    // identifier. '?' and '#' would begin a query or a fragment, %2F stands for a slash, and two
    // dots are refused even without a slash beside them.
    EXPECT_FALSE(PromoLink::getNewsLink(false, QString::fromUtf8(subId)).has_value()) << subId;
  }
}

TEST_F(PromoFeedLinks, TheDirectoryAndFileOfALinkAndNoAddressWithoutAUsableServer) {
  // One link object serves all the servers below: its address follows the settings at the time it
  // is asked, so the same object goes from no address to a usable one.
  const PromoLink tools(PromoLinkType::tools, PromoLinkSource::free, QStringLiteral("abc"));
  EXPECT_EQ(tools.fileName(), QStringLiteral("tools.xml")) << "the catalogue has no variants";
  for (const char* server :
       {"", "https://dl.example.org/", "http://dl.example.org", "https://", "ftp://dl.example.org"}) {
    SCOPED_TRACE(server);
    setServer(QString::fromUtf8(server));
    EXPECT_FALSE(tools.url().has_value());
    EXPECT_FALSE(tools.urlString().has_value());
    EXPECT_FALSE(tools.serverDirectory().has_value());
  }
  setServer(QStringLiteral("http://127.0.0.1:8080"));
  // The directory ends in a slash; by the rules of QUrl a relative name resolves inside it, where
  // without the slash it would replace the last segment.
  EXPECT_EQ(tools.serverDirectory(), QUrl(QStringLiteral("http://127.0.0.1:8080/pro-support/v3/trevant-free/")));
  EXPECT_EQ(tools.url(), QUrl(QStringLiteral("http://127.0.0.1:8080/pro-support/v3/trevant-free/tools.xml")));
}
