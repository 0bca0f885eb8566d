/*
 * Checks the table of links behind the about window: their order, addresses and descriptions, and
 * the tree that groups them. Addresses are put together from settings, with a site root for the
 * site's own pages and a separate key for each social page, so the tests fill or leave out those
 * keys and see which links gain a URL. The last test walks the tree from its root through the
 * about group to the privacy group.
 */
#include "windows/ZVAboutLinks.h"

#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"
#include "foundation/SiteAddresses.h"
#include "windows/ZVCommonCocoaControlsLinks.h"

namespace {

// Gives each test its own set of standard defaults, so a link has an address only if the test
// stored what it is built from.
class AboutLinkAddresses : public ::testing::Test {
 protected:
  void set(const char* key, const QString& value) { defaults.set(key, value); }

  FreshStandardDefaults defaults;
};

// Both pointers refer to string literals, which stay valid for the whole run, so nothing has to be
// freed.
struct ExpectedLink {
  const char* address;
  const char* description;
};

}  // namespace

TEST_F(AboutLinkAddresses, TheEighteenLinksInOrderWithTheirAddressesAndDescriptions) {
  set(SiteAddresses::kSiteRootKey, QStringLiteral("https://site.example"));
  set(SiteAddresses::kFacebookPageKey, QStringLiteral("https://social.example/fb"));
  set(SiteAddresses::kYouTubeChannelKey, QStringLiteral("https://video.example/ch"));
  set(SiteAddresses::kTwitterPageKey, QStringLiteral("https://short.example/tw"));
  // The order is part of the check: six product pages at 0 to 5, credits at 6, six home pages at 7
  // to 12, three social pages at 13 to 15, then terms at 16 and privacy at 17. The sources run in
  // the same order in both groups of six.
  const std::vector<ExpectedLink> expected = {
      {"https://site.example/downloads?utm_source=QM_3&utm_medium=from_app", "Press 'Zelvane Products' btn (in QM app)"},
      {"https://site.example/downloads?utm_source=BQ_8&utm_medium=from_app", "Press 'Zelvane Products' btn (in BQ app)"},
      {"https://site.example/downloads?utm_source=QLN&utm_medium=from_app", "Press 'Zelvane Products' btn (in QLN app)"},
      {"https://site.example/downloads?utm_source=VSL_4&utm_medium=from_app", "Press 'Zelvane Products' btn (in VSL app)"},
      {"https://site.example/downloads?utm_source=Tolvern&utm_medium=from_app",
       "Press 'Zelvane Products' btn (in Tolvern app)"},
      {"https://site.example/downloads?utm_source=Pendrel&utm_medium=from_app",
       "Press 'Zelvane Products' btn (in Pendrel app)"},
      {"https://site.example/products/credits", "Press 'Credits' btn"},
      {"https://site.example?utm_source=QM_3&utm_medium=from_app", "It opens Zelvane main page (in QM app)"},
      {"https://site.example?utm_source=BQ_8&utm_medium=from_app", "It opens Zelvane main page (in BQ app)"},
      {"https://site.example?utm_source=QLN&utm_medium=from_app", "It opens Zelvane main page (in QLN app)"},
      {"https://site.example?utm_source=VSL_4&utm_medium=from_app", "It opens Zelvane main page (in VSL app)"},
      {"https://site.example?utm_source=Tolvern&utm_medium=from_app", "It opens Zelvane main page (in Tolvern app)"},
      {"https://site.example?utm_source=Pendrel&utm_medium=from_app", "It opens Zelvane main page (in Pendrel app)"},
      {"https://social.example/fb", "Click Facebook icon"},
      {"https://video.example/ch", "Click YouTube icon"},
      {"https://short.example/tw", "Click Twitter icon"},
      {"https://site.example/terms-conditions", "Terms & Conditions link"},
      {"https://site.example/privacy-policy", "Privacy Policy link"},
  };
  const std::vector<ZVAboutLinks> links = ZVAboutLinks::allCases();
  // Stops the test on a difference in length, since the loop uses one index for both lists.
  ASSERT_EQ(links.size(), expected.size());
  for (size_t i = 0; i < links.size(); ++i) {
    // The URL is dereferenced just below, so an empty optional has to end the test here.
    ASSERT_TRUE(links[i].url().has_value()) << i;
    // The home page's query follows the host with no slash before it.
    EXPECT_EQ(QString::fromUtf8(links[i].url()->toEncoded()), QString::fromUtf8(expected[i].address)) << i;
    EXPECT_EQ(links[i].description(), QString::fromUtf8(expected[i].description)) << i;
    // A link uses its description as its tree title and has no children, so it is a leaf in the
    // tree.
    EXPECT_EQ(links[i].title(), links[i].description()) << i;
    EXPECT_TRUE(links[i].subitems().empty()) << i;
  }
  // Spot checks that the named constructors compare equal to the entries at the start, at index 6
  // and at the end.
  EXPECT_EQ(links.front(), ZVAboutLinks::downloads(ZVAboutLinkSource::qm));
  EXPECT_EQ(links[6], ZVAboutLinks::credits());
  EXPECT_EQ(links.back(), ZVAboutLinks::privacyPolicy());
}

TEST_F(AboutLinkAddresses, WithoutConfiguredAddressesNoLinkHasAnAddress) {
  // Nothing is stored yet, so even the links with fixed paths, such as the credits page, have no
  // root to build on. Their tree text says so instead of leaving the URL line blank.
  for (const ZVAboutLinks& link : ZVAboutLinks::allCases()) {
    EXPECT_FALSE(link.url().has_value()) << link.description().toStdString();
    EXPECT_TRUE(link.treeDescription().startsWith(QStringLiteral("URL: No link provided\nDescription: ")));
  }
  // A site root does not stand in for the social pages, nor they for it.
  set(SiteAddresses::kSiteRootKey, QStringLiteral("https://site.example"));
  // The root is set at this point, so the absent address can only come from the social page's own
  // key.
  EXPECT_FALSE(ZVAboutLinks::facebook().url().has_value());
  set(SiteAddresses::kSiteRootKey, QStringLiteral("http://site.example"));
  set(SiteAddresses::kTwitterPageKey, QStringLiteral("https://short.example/tw"));
  EXPECT_FALSE(ZVAboutLinks::termsConditions().url().has_value()) << "plain http to the world is refused";
  // The refused root does not affect a page with its own https address.
  EXPECT_EQ(ZVAboutLinks::twitter().url(), QUrl(QStringLiteral("https://short.example/tw")));
}

TEST_F(AboutLinkAddresses, TheCommonControlsTreeHoldsTheAboutThenThePrivacyLinks) {
  set(SiteAddresses::kSiteRootKey, QStringLiteral("https://site.example"));
  const ZVCommonCocoaControlsLinks root;
  EXPECT_EQ(root.title(), "Common Cocoa Controls");
  ASSERT_EQ(root.subitems().size(), 2u);
  const auto about = root.subitems()[0];
  const auto privacy = root.subitems()[1];
  EXPECT_EQ(about->title(), "About");
  // The about group holds the full list, so a link added to allCases() is expected to appear here
  // too, at the same index.
  ASSERT_EQ(about->subitems().size(), ZVAboutLinks::allCases().size());
  const std::vector<ZVAboutLinks> links = ZVAboutLinks::allCases();
  for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(about->subitems()[i]->title(), links[i].description()) << i;
  EXPECT_EQ(privacy->title(), "Privacy Policy");
  ASSERT_EQ(privacy->subitems().size(), 2u);
  // The terms and privacy links appear twice in the tree: at the end of the about group and again
  // in this group of two.
  EXPECT_EQ(privacy->subitems()[0]->treeDescription(),
            "URL: https://site.example/terms-conditions\nDescription: Terms & Conditions link");
  EXPECT_EQ(privacy->subitems()[1]->treeDescription(),
            "URL: https://site.example/privacy-policy\nDescription: Privacy Policy link");
  // Only the start is compared, since the lines of the subtrees follow the root's own title.
  EXPECT_TRUE(root.treeDescription().startsWith(QStringLiteral("Collection description: Common Cocoa Controls")));
}
