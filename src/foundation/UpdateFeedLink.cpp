#include "foundation/UpdateFeedLink.h"

#include "platform/UserDefaults.h"

std::optional<QUrl> UpdateFeedLink::url() const {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(kSettingKey));
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QUrl address(value.toString(), QUrl::StrictMode);
  if (!address.isValid() || address.isRelative()) return std::nullopt;
  return address;
}

QString UpdateFeedLink::description() const { return QStringLiteral("Software update feed"); }
