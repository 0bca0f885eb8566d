#include "analytics/ZVAnalyticsDataSourceConfigurator.h"

#include "analytics/ZVAnalyticsDataSource.h"
#include "foundation/BundleSubIDManager.h"
#include "platform/DezazIraduriv.h"
#include "platform/UserDefaults.h"

#include <QRegularExpression>

namespace {

std::optional<QString> configuredText(const char* key, bool (*wellFormed)(const QString&)) {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(key));
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString();
  if (!wellFormed(text)) return std::nullopt;
  return text;
}

}  // namespace

bool ZVAnalyticsDataSourceConfigurator::isWellFormedTrackingId(const QString& text) {
  static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{2}-[0-9]{8}-[0-9]")));
  return form.match(text).hasMatch();
}

bool ZVAnalyticsDataSourceConfigurator::isWellFormedApiKey(const QString& text) {
  static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32}")));
  return form.match(text).hasMatch();
}

std::optional<QString> ZVAnalyticsDataSourceConfigurator::trackingId() {
  return configuredText(kTrackingIdKey, &isWellFormedTrackingId);
}

std::optional<QString> ZVAnalyticsDataSourceConfigurator::apiKey() {
  return configuredText(kApiKeyKey, &isWellFormedApiKey);
}

std::shared_ptr<ZVAnalyticsDataSource> ZVAnalyticsDataSourceConfigurator::makeDataSource() const {
  return std::make_shared<ZVAnalyticsDataSource>(DezazIraduriv::isCleanUpSuite(), trackingId(),
                                                 /*sendEvents=*/false, apiKey(), BundleSubIDManager::subId(),
                                                 QString::fromLatin1(kAppModeIdentifier),
                                                 QString::fromLatin1(kAppName));
}
