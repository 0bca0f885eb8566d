/*
 * Checks links and nested collections of links, which share one tree interface and describe
 * themselves as indented text. Fixed links carry their address, while the feed link looks its
 * address up in the user settings on each request. The setting tests replace the standard settings
 * with a store in memory, so they neither read nor change real ones.
 */
#include "foundation/DescribedLinkImp.h"
#include "foundation/DescriptiveTreeItemImp.h"
#include "foundation/UpdateFeedLink.h"
#include "foundation/UpdateFeedLinks.h"

#include <gtest/gtest.h>

#include "settings/UserDefaults.h"

namespace {

// Gives no address, to reach the text that a description shows in its place.
class LinkWithoutAddress : public DescribedLink {
 public:
  std::optional<QUrl> url() const override { return std::nullopt; }
  QString description() const override { return QStringLiteral("Nowhere"); }
};

std::shared_ptr<const DescriptiveTreeItem> link(const char* address, const char* description) {
  return std::make_shared<DescribedLinkImp>(QUrl(QString::fromUtf8(address)), QString::fromUtf8(description));
}

TEST(LinkRegistry, LinksListTheirAddressAndDescription) {
  const auto help = link("https://example.org/help?topic=scan&lang=en", "Help page");
  EXPECT_EQ(help->title(), "Help page");
  EXPECT_TRUE(help->subitems().empty());
  EXPECT_EQ(help->treeDescription(), "URL: https://example.org/help?topic=scan&lang=en\nDescription: Help page");

  const LinkWithoutAddress nowhere;
  EXPECT_EQ(nowhere.title(), "Nowhere");
  EXPECT_EQ(nowhere.treeDescription(), "URL: No link provided\nDescription: Nowhere");
}

TEST(LinkRegistry, CollectionsIndentTheirItemsByLevel) {
  const DescriptiveTreeItemImp empty(QStringLiteral("Empty"), {});
  EXPECT_EQ(empty.title(), "Empty");
  // The header, a blank line and the first indentation are written even when no item follows.
  EXPECT_EQ(empty.treeDescription(), "Collection description: Empty\n\n    ");

  const auto inner = std::make_shared<DescriptiveTreeItemImp>(
      QStringLiteral("Inner"), DescriptiveTreeItems{link("https://example.org/a", "A")});
  const DescriptiveTreeItemImp outer(QStringLiteral("Outer"),
                                     DescriptiveTreeItems{link("https://example.org/b", "B"), inner});
  ASSERT_EQ(outer.subitems().size(), 2u);
  EXPECT_EQ(outer.subitems()[1], inner);
  // Each collection indents every line of its items by four spaces, blank lines included, so
  // separators inside it are not empty. The innermost link passes through two collections and ends
  // up at eight spaces.
  EXPECT_EQ(outer.treeDescription(),
            "Collection description: Outer\n"
            "\n"
            "    URL: https://example.org/b\n"
            "    Description: B\n"
            "    \n"
            "    Collection description: Inner\n"
            "    \n"
            "        URL: https://example.org/a\n"
            "        Description: A");
}

class SettingLinks : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStandard(store); }
  // A fresh empty store takes over, so settings made by one test do not reach the next.
  void TearDown() override { UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>()); }
  void setFeed(const QVariant& value) { store->setValue(QString::fromLatin1(UpdateFeedLink::kSettingKey), value); }

  std::shared_ptr<MemoryUserDefaults> store = std::make_shared<MemoryUserDefaults>();
};

TEST_F(SettingLinks, AddressComesFromItsSettingOnEveryRequest) {
  // Created once, before any setting is stored. The rows below change the setting behind the same
  // object, so a remembered address would fail them.
  const UpdateFeedLink feed;
  EXPECT_FALSE(feed.url().has_value());  // empty unless configured

  const std::vector<std::pair<QVariant, std::optional<QString>>> cases = {
      {QStringLiteral("https://updates.example.org/feed.xml"), QStringLiteral("https://updates.example.org/feed.xml")},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral("feed.xml"), std::nullopt},  // not an absolute address
      {QStringLiteral("http://exa mple.org/"), std::nullopt},  // not an address at all
      {42, std::nullopt},  // not a string
  };
  for (const auto& [stored, expected] : cases) {
    setFeed(stored);
    const std::optional<QUrl> url = feed.url();
    EXPECT_EQ(url.has_value(), expected.has_value()) << stored.toString().toStdString();
    // A mismatch has already been reported above; this guard keeps it from dereferencing an empty
    // optional.
    if (url && expected) {
      EXPECT_EQ(url->toString(), *expected);
    }
  }
}

TEST_F(SettingLinks, CollectionHoldsTheFeedLink) {
  const auto links = UpdateFeedLinks::create();
  // ASSERT protects the access to the first item below, just as the null check after the cast
  // protects the use of feed.
  ASSERT_EQ(links->subitems().size(), 1u);
  const auto feed = std::dynamic_pointer_cast<const UpdateFeedLink>(links->subitems()[0]);
  ASSERT_NE(feed, nullptr);
  // The expected text is put together from the objects' own title and description, so rewording
  // those does not break the test.
  EXPECT_EQ(links->treeDescription(), "Collection description: " + links->title() +
                                          "\n\n    URL: No link provided\n    Description: " + feed->description());

  // The collection already exists at this point, so its description must be built anew from the
  // current setting.
  setFeed(QStringLiteral("https://updates.example.org/feed.xml"));
  EXPECT_TRUE(links->treeDescription().contains("URL: https://updates.example.org/feed.xml"));
}

}  // namespace
