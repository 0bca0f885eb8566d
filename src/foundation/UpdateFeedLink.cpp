/*
 * Passes the setting key and a fixed description to SettingLink.
 */
#include "foundation/UpdateFeedLink.h"

UpdateFeedLink::UpdateFeedLink()
    : SettingLink(QString::fromLatin1(kSettingKey), QStringLiteral("Software update feed")) {}
