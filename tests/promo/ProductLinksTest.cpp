/*
 * Compares the product links, as reached through VSLLink, LinkManager and ObjcLinkManager, with
 * addresses and descriptions written out in full. Each test puts a site root into its default
 * settings and then asks for links; the addresses follow the root in force at the time of the
 * call. The expected rows drive both the exact comparison and the two listings. The remaining
 * tests cover numbers that have no link and roots that yield no address.
 */
#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "foundation/LinkManager.h"
#include "foundation/SiteAddresses.h"
#include "foundation/VSLLink.h"
#include "promo/ObjcLinkManager.h"

namespace {

struct ExpectedProductLink {
  int number;
  const char* address;
  const char* description;
};

// Rows are paired by position with VSLLink::allCases(), so their order matters as much as their
// text. Number 6 has no row: index 6 holds number 7 and index 7 holds number 8. Rows 2 and 8 end
// in a fragment and carry no query.
const ExpectedProductLink kExpectedProductLinks[] = {
    {0, "https://example.org?utm_source=VSL_4&utm_medium=from_app",
     "Left Menu -> Click Zelvane logo. It opens Zelvane main page"},
    {1, "https://example.org/how-to/clear-purgeable-space-on-mac?utm_source=VSL_4&utm_medium=from_app",
     "Instruction when 'free up purgeable space' command called"},
    {2, "https://example.org/help/vestrel#full_disk_access", "Preferences -> Disk Access -> Read detailed instruction"},
    {3, "https://example.org/downloads/previous-versions-of-products?utm_source=VSL_4&utm_medium=from_app",
     "Download page of earlier versions of Zelvane products (not currently used in VSL)"},
    {4, "https://example.org/help/vestrel?utm_source=VSL_4&utm_medium=from_app", "Menu -> Vestrel Help"},
    {5, "https://example.org/downloads?utm_source=VSL_4&utm_medium=from_app",
     "Product page (not currently used in VSL)"},
    {7, "https://example.org/trevant?utm_source=VSL_4&utm_medium=from_app", "VSL Page (not currently used in VSL)"},
    {8, "https://example.org/help/vestrel#uninstall_trevant", "About Window -> press 'How to Uninstall' btn"},
};

class ProductLinks : public ::testing::Test {
 protected:
  void setSiteRoot(const QString& root) { defaults.set(SiteAddresses::kSiteRootKey, root); }

  FreshStandardDefaults defaults;
};

}  // namespace

TEST_F(ProductLinks, EveryLinkCharacterForCharacterByNumberThroughEveryAccessor) {
  setSiteRoot(QStringLiteral("https://example.org"));
  const std::vector<VSLLink> links = VSLLink::allCases();
  // Stops the test on a size mismatch, because the loop runs over the links and would index past
  // the table if there were more than eight.
  ASSERT_EQ(links.size(), std::size(kExpectedProductLinks));
  for (size_t i = 0; i < links.size(); ++i) {
    const ExpectedProductLink& expected = kExpectedProductLinks[i];
    SCOPED_TRACE(expected.number);
    const QString address = QString::fromUtf8(expected.address);
    EXPECT_EQ(links[i].rawValue(), expected.number);
    EXPECT_EQ(VSLLink::fromRawValue(expected.number), links[i]);
    // The accessor returns an optional; comparing it with a plain QString fails on an empty one
    // too.
    EXPECT_EQ(links[i].urlString(), address);
    EXPECT_EQ(links[i].linkDescription(), QString::fromUtf8(expected.description));
    EXPECT_EQ(links[i].title(), links[i].linkDescription());
    EXPECT_TRUE(links[i].subitems().empty());
    EXPECT_EQ(links[i].treeDescription(), "URL: " + address + "\nDescription: " + links[i].linkDescription());
    // What the desktop is handed is exactly the table's text.
    ASSERT_TRUE(LinkManager::urlForLinkType(expected.number).has_value());
    // The encoded form shows that the trip through QUrl neither escapes nor drops a character, '#'
    // and '?' included.
    EXPECT_EQ(QString::fromUtf8(LinkManager::urlForLinkType(expected.number)->toEncoded()), address);
    EXPECT_EQ(ObjcLinkManager::urlForLinkType(expected.number), LinkManager::urlForLinkType(expected.number));
    EXPECT_EQ(ObjcLinkManager::strForLinkType(expected.number), address);
  }
  // A failed ASSERT in the loop would have left the test, so numbers 2 and 0 are known to have
  // addresses here.
  const QUrl fullDiskAccess = *LinkManager::urlForLinkType(2);
  EXPECT_EQ(fullDiskAccess.fragment(), QStringLiteral("full_disk_access"));
  EXPECT_FALSE(fullDiskAccess.hasQuery());
  const QUrl mainPage = *LinkManager::urlForLinkType(0);
  EXPECT_TRUE(mainPage.path().isEmpty()) << "the query follows the host directly";
  EXPECT_EQ(mainPage.query(), QStringLiteral("utm_source=VSL_4&utm_medium=from_app"));
}

TEST_F(ProductLinks, NumbersOutsideTheTableGiveNone) {
  setSiteRoot(QStringLiteral("https://example.org"));
  // -1 and 9 lie just beyond the ends, and 6 is the gap between 5 and 7.
  for (int number : {-1, 6, 9, 100}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(VSLLink::fromRawValue(number).has_value());
    EXPECT_FALSE(LinkManager::urlForLinkType(number).has_value());
    EXPECT_FALSE(ObjcLinkManager::urlForLinkType(number).has_value());
    EXPECT_FALSE(ObjcLinkManager::strForLinkType(number).has_value());
  }
}

TEST_F(ProductLinks, NoLinkHasAnAddressWithoutAUsableSiteRoot) {
  const QString unusable[] = {
      QString(),  // not configured
      QStringLiteral("https://example.org/"),  // a trailing slash
      QStringLiteral("http://example.org"),  // plain http to the world
      QStringLiteral("https://"),  // no host
      QStringLiteral("example.org"),
      QStringLiteral("https://user@example.org"),
  };
  for (const QString& root : unusable) {
    SCOPED_TRACE(root.toStdString());
    setSiteRoot(root);
    for (const VSLLink& link : VSLLink::allCases()) {
      EXPECT_FALSE(link.url().has_value()) << link.rawValue();
      EXPECT_FALSE(link.urlString().has_value()) << link.rawValue();
      EXPECT_FALSE(LinkManager::urlForLinkType(link.rawValue()).has_value()) << link.rawValue();
      EXPECT_TRUE(link.treeDescription().startsWith(QStringLiteral("URL: No link provided\n")));
    }
  }
  // A local test server may stand in for the site.
  setSiteRoot(QStringLiteral("http://127.0.0.1:8080"));
  // Plain http is accepted for the loopback address though refused for the public host above; path
  // and query stay those of row 4.
  EXPECT_EQ(ObjcLinkManager::strForLinkType(4),
            QStringLiteral("http://127.0.0.1:8080/help/vestrel?utm_source=VSL_4&utm_medium=from_app"));
}

TEST_F(ProductLinks, TheListingsNameEveryLinkInTableOrder) {
  setSiteRoot(QStringLiteral("https://example.org"));
  QStringList addresses;
  QStringList entries;
  for (const ExpectedProductLink& expected : kExpectedProductLinks) {
    addresses << QString::fromUtf8(expected.address);
    // The two-argument arg() fills both places in one pass, so a '%' in an address could not be
    // taken for a placeholder.
    entries << QStringLiteral("LINK: %1\nDESCRIPTION: %2")
                   .arg(QString::fromUtf8(expected.address), QString::fromUtf8(expected.description));
  }
  // join() puts separators only between entries, so eight addresses give seven line breaks and
  // none at the end.
  EXPECT_EQ(VSLLink::allUrlsListing(), addresses.join('\n'));
  EXPECT_EQ(VSLLink::allLinksListing(), entries.join(QStringLiteral("\n\n")));
}
