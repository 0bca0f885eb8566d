/*
 * Reads the address from the standard user defaults at each call, so a changed setting shows at
 * once.
 */
#include "foundation/SettingLink.h"

#include "settings/UserDefaults.h"

SettingLink::SettingLink(QString settingKey, QString description)
    : settingKey_(std::move(settingKey)), description_(std::move(description)) {}

std::optional<QUrl> SettingLink::url() const {
  const QVariant value = UserDefaults::standard()->value(settingKey_);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QUrl address(value.toString(), QUrl::StrictMode);
  // A text without a scheme, such as "host/page", is relative and gives none.
  if (!address.isValid() || address.isRelative()) return std::nullopt;
  return address;
}
