#include "foundation/SiteAddresses.h"

#include <gtest/gtest.h>

#include "FreshStandardDefaults.h"

namespace {

class SiteAddressSettings : public ::testing::Test {
 protected:
  void set(const char* key, const QVariant& value) { defaults.set(key, value); }

  FreshStandardDefaults defaults;
};

}  // namespace

TEST_F(SiteAddressSettings, OnlyHttpsOrLoopbackHttpWithoutATrailingSlashCountsAsARoot) {
  EXPECT_FALSE(SiteAddresses::siteRoot().has_value()) << "empty unless configured";
  EXPECT_FALSE(SiteAddresses::downloadServerRoot().has_value());
  const std::vector<std::pair<QVariant, std::optional<QString>>> cases = {
      {QStringLiteral("https://www.example.org"), QStringLiteral("https://www.example.org")},
      {QStringLiteral("https://www.example.org/"), std::nullopt},  // every page would start with "//"
      {QStringLiteral("https://www.example.org//"), std::nullopt},
      {QStringLiteral("  https://example.org/site "), QStringLiteral("https://example.org/site")},
      {QStringLiteral("https://example.org/site/"), std::nullopt},
      {QStringLiteral("https://"), std::nullopt},  // no host
      {QStringLiteral("https:///path"), std::nullopt},
      {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080")},
      {QStringLiteral("http://localhost"), QStringLiteral("http://localhost")},
      {QStringLiteral("http://[::1]:81"), QStringLiteral("http://[::1]:81")},
      {QStringLiteral("http://www.example.org"), std::nullopt},  // plain http to the world
      {QStringLiteral("http://127.0.0.1.example.org"), std::nullopt},
      {QStringLiteral("file:///etc/passwd"), std::nullopt},
      {QStringLiteral("javascript:alert(1)"), std::nullopt},
      {QStringLiteral("https://user:secret@example.org"), std::nullopt},
      {QStringLiteral("https://example.org?x=1"), std::nullopt},  // a root carries no query
      {QStringLiteral("www.example.org"), std::nullopt},
      {QStringLiteral(""), std::nullopt},
      {42, std::nullopt},
  };
  for (const auto& [stored, expected] : cases) {
    set(SiteAddresses::kSiteRootKey, stored);
    set(SiteAddresses::kDownloadServerKey, stored);
    EXPECT_EQ(SiteAddresses::siteRoot(), expected) << stored.toString().toStdString();
    EXPECT_EQ(SiteAddresses::downloadServerRoot(), expected) << stored.toString().toStdString();
  }
}

TEST_F(SiteAddressSettings, PagesHangFromTheRootAndSocialPagesHaveSettingsOfTheirOwn) {
  EXPECT_FALSE(SiteAddresses::siteAddress(QStringLiteral("/privacy-policy")).has_value());
  set(SiteAddresses::kSiteRootKey, QStringLiteral("https://example.org"));
  EXPECT_EQ(SiteAddresses::siteAddress(QStringLiteral("/privacy-policy")),
            QUrl(QStringLiteral("https://example.org/privacy-policy")));
  EXPECT_EQ(SiteAddresses::siteAddress(QStringLiteral("?utm_source=VSL_4&utm_medium=from_app"))->toString(),
            QStringLiteral("https://example.org?utm_source=VSL_4&utm_medium=from_app"));

  EXPECT_FALSE(SiteAddresses::webAddress(SiteAddresses::kFacebookPageKey).has_value());
  set(SiteAddresses::kFacebookPageKey, QStringLiteral("https://social.example.net/maker"));
  EXPECT_EQ(SiteAddresses::webAddress(SiteAddresses::kFacebookPageKey),
            QUrl(QStringLiteral("https://social.example.net/maker")));
  set(SiteAddresses::kTwitterPageKey, QStringLiteral("ftp://social.example.net/maker"));
  EXPECT_FALSE(SiteAddresses::webAddress(SiteAddresses::kTwitterPageKey).has_value());

  // The download server is a root of its own; the site root does not stand in.
  EXPECT_FALSE(SiteAddresses::downloadServerAddress(QStringLiteral("/feeds/news.xml")).has_value());
  set(SiteAddresses::kDownloadServerKey, QStringLiteral("http://127.0.0.1:8080"));
  EXPECT_EQ(SiteAddresses::downloadServerAddress(QStringLiteral("/feeds/news.xml")),
            QUrl(QStringLiteral("http://127.0.0.1:8080/feeds/news.xml")));
}

TEST_F(SiteAddressSettings, TheSupportAddressIsOnePlainAddress) {
  EXPECT_FALSE(SiteAddresses::supportEmailAddress().has_value());
  const std::vector<std::pair<QString, bool>> cases = {
      {QStringLiteral("support@example.org"), true},
      {QStringLiteral("first.last+tag@mail.example.org"), true},
      {QStringLiteral("support@example.org?cc=other@example.net"), false},
      {QStringLiteral("support@example.org,other@example.net"), false},
      {QStringLiteral("Support <support@example.org>"), false},
      {QStringLiteral("support@example.org&body=x"), false},
      {QStringLiteral("support"), false},
      {QStringLiteral(".support@example.org"), false},
      {QStringLiteral("sup..port@example.org"), false},
  };
  for (const auto& [stored, plain] : cases) {
    set(SiteAddresses::kSupportEmailKey, stored);
    EXPECT_EQ(SiteAddresses::supportEmailAddress().has_value(), plain) << stored.toStdString();
  }
}
