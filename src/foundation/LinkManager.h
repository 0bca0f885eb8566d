#pragma once

#include <QUrl>
#include <optional>

// The application's web links by type, each a setting that is empty unless
// configured.
class LinkManager {
 public:
  enum class LinkType : int { mainPage = 0, help = 1 };
  static constexpr const char* kMainPageSettingKey = "MainPageURL";
  static constexpr const char* kHelpSettingKey = "HelpURL";

  // The link of the type; none for an unknown type or a link not configured.
  static std::optional<QUrl> urlForLinkType(int type);
};
