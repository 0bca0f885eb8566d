#include "foundation/LinkManager.h"

#include "foundation/SettingLink.h"

std::optional<QUrl> LinkManager::urlForLinkType(int type) {
  switch (static_cast<LinkType>(type)) {
    case LinkType::mainPage:
      return SettingLink(QString::fromLatin1(kMainPageSettingKey), QStringLiteral("Main page")).url();
    case LinkType::help:
      return SettingLink(QString::fromLatin1(kHelpSettingKey), QStringLiteral("Help page")).url();
  }
  return std::nullopt;
}
