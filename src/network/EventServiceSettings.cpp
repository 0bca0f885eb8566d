#include "network/EventServiceSettings.h"

#include "network/NetworkAccessFactory.h"
#include "settings/UserDefaults.h"

#include <QRegularExpression>

namespace {

std::optional<QString> storedText(const char* key) {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(key));
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

namespace EventServiceSettings {

bool isWellFormedApiKey(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
  return form.match(text).hasMatch();
}

std::optional<QString> apiKey() {
  const std::optional<QString> text = storedText(kApiKeyKey);
  if (!text || !isWellFormedApiKey(*text)) return std::nullopt;
  return text;
}

std::optional<QUrl> uploadUrl() {
  const std::optional<QString> text = storedText(kUploadUrlKey);
  if (!text) return std::nullopt;
  const QUrl address(*text, QUrl::StrictMode);
  // The key goes in the body only: an address that brings a query or a
  // fragment of its own is not taken either.
  if (!NetworkAccessFactory::isAllowedAddress(address) || address.hasQuery() || address.hasFragment()) {
    return std::nullopt;
  }
  return address;
}

}  // namespace EventServiceSettings
