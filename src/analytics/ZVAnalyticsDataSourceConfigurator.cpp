/*
 * Gathers the data source that analytics code reads from the user defaults, the service settings,
 * the bundle's sub id and fixed names. The tracking id passes a type and form check first, so a
 * malformed setting arrives as none and not as bad text.
 */
#include "analytics/ZVAnalyticsDataSourceConfigurator.h"

#include "analytics/ZVAnalyticsDataSource.h"
#include "foundation/BundleSubIDManager.h"
#include "network/EventServiceSettings.h"
#include "runtime/DezazIraduriv.h"
#include "settings/UserDefaults.h"

#include <QRegularExpression>

bool ZVAnalyticsDataSourceConfigurator::isWellFormedTrackingId(const QString& text) {
  // The pattern is anchored, so the whole text must fit: "AB-12345678-1" passes, "AB-12345678-12"
  // does not.
  static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{2}-[0-9]{8}-[0-9]")));
  return form.match(text).hasMatch();
}

std::optional<QString> ZVAnalyticsDataSourceConfigurator::trackingId() {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(kTrackingIdKey));
  // A setting stored as another type, such as a number, is refused and not converted to text.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString().trimmed();
  if (!isWellFormedTrackingId(text)) return std::nullopt;
  return text;
}

std::shared_ptr<ZVAnalyticsDataSource> ZVAnalyticsDataSourceConfigurator::makeDataSource() const {
  return std::make_shared<ZVAnalyticsDataSource>(DezazIraduriv::isCleanUpSuite(), trackingId(),
                                                 /*sendEvents=*/false, EventServiceSettings::apiKey(), BundleSubIDManager::subId(),
                                                 QString::fromLatin1(kAppModeIdentifier),
                                                 QString::fromLatin1(kAppName));
}
