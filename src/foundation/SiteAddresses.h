#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The maker's outside addresses. Each is a setting, empty unless configured,
// read on every request and never logged. A web address is used only when it
// is absolute https, or http to a loopback host (a local test server); any
// other value counts as not configured.
class SiteAddresses {
 public:
  static constexpr const char* kSiteRootKey = "SiteRootURL";
  static constexpr const char* kFacebookPageKey = "FacebookPageURL";
  static constexpr const char* kYouTubeChannelKey = "YouTubeChannelURL";
  static constexpr const char* kTwitterPageKey = "TwitterPageURL";
  static constexpr const char* kSupportEmailKey = "SupportEmailAddress";
  // The application's page in the store, where a user rates it.
  static constexpr const char* kAppStorePageKey = "AppStorePageURL";

  SiteAddresses() = delete;

  // The web site's root as text without a trailing slash, ready for a path
  // or a query to be appended; none when not configured or not allowed.
  static std::optional<QString> siteRoot();
  // The site root followed by `pathAndQuery` ("/privacy-policy",
  // "?utm_source=..."), as an allowed web address; none without a root.
  static std::optional<QUrl> siteAddress(const QString& pathAndQuery);
  // The allowed web address stored under `settingKey`; none otherwise.
  static std::optional<QUrl> webAddress(const char* settingKey);
  // The support e-mail address: one plain address ("name@host"), none when
  // not configured or not such an address.
  static std::optional<QString> supportEmailAddress();

  // Whether `address` may be opened as one of the maker's pages.
  static bool isAllowedWebAddress(const QUrl& address);
  static bool isPlainEmailAddress(const QString& text);
};
