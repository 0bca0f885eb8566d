/*
 * Keeps one set of page values in the user defaults, each under the key prefix from data_. Writing
 * does not check the numbers; reading does, and gives back either a whole set that fits the limits
 * in data_ or nothing. The time of the last update check is stored apart and has no say in whether
 * the set is valid.
 */
#include "platform/HTMLDownloaderStore.h"

#include "platform/UserDefaults.h"

#include <QVariant>
#include <cmath>

namespace {

// A stored whole number; any other kind of value counts as none.
std::optional<qint64> storedInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toLongLong();
    case QMetaType::Double: {
      const double number = value.toDouble();
      // Up to 9e15, just under 2^53, a double holds whole numbers exactly: 3.0 gives 3, while 3.5,
      // infinity and NaN give none.
      if (!std::isfinite(number) || number != std::trunc(number) || std::abs(number) > 9e15) return std::nullopt;
      return qint64(number);
    }
    // Text such as "12" is refused even though QVariant could convert it.
    default:
      return std::nullopt;
  }
}

std::optional<int> storedInRange(const QVariant& value, const HTMLDownloaderInitData::IntegerField& field) {
  const std::optional<qint64> number = storedInteger(value);
  // Both bounds are allowed. Comparing in 64 bits before the cast matters: 4294967297 cast first
  // would become 1 and might pass.
  if (!number || *number < field.minimum || *number > field.maximum) return std::nullopt;
  return int(*number);
}

}  // namespace

QString HTMLDownloaderStore::key(const char* name) const { return data_.keyPrefix() + QLatin1String(name); }

std::optional<HTMLDownloaderValues> HTMLDownloaderStore::values() const {
  const UserDefaults& defaults = *UserDefaults::standard();
  const std::optional<int> version = storedInRange(defaults.value(key("version")), data_.version);
  const std::optional<int> majorVersion = storedInRange(defaults.value(key("majorVersion")), data_.majorVersion);
  const std::optional<int> width = storedInRange(defaults.value(key("width")), data_.width);
  const std::optional<int> height = storedInRange(defaults.value(key("height")), data_.height);
  const QVariant customData = defaults.value(key("data"));
  // The limit counts UTF-8 bytes, not characters, so "é" uses two. A missing value has no string
  // type and fails here.
  const bool customDataFits = customData.typeId() == QMetaType::QString &&
                              customData.toString().toUtf8().size() <= data_.maxCustomDataBytes;
  if (!version || !majorVersion || !width || !height || !customDataFits) return std::nullopt;
  return HTMLDownloaderValues{*version, *majorVersion, *width, *height, customData.toString()};
}

void HTMLDownloaderStore::setValues(const HTMLDownloaderValues& values) {
  UserDefaults& defaults = *UserDefaults::standard();
  defaults.setValue(key("version"), values.version);
  defaults.setValue(key("majorVersion"), values.majorVersion);
  defaults.setValue(key("width"), values.width);
  defaults.setValue(key("height"), values.height);
  defaults.setValue(key("data"), values.customData);
  defaults.synchronize();
}

HTMLDownloaderValues HTMLDownloaderStore::embeddedValues() const {
  return {data_.version.embedded, data_.majorVersion.embedded, data_.width.embedded, data_.height.embedded, QString()};
}

// No range applies here; a missing or fractional value gives none.
std::optional<qint64> HTMLDownloaderStore::lastUpdateCheck() const {
  return storedInteger(UserDefaults::standard()->value(key("lastUpdateCheck")));
}

void HTMLDownloaderStore::setLastUpdateCheck(qint64 secondsSinceEpoch) {
  UserDefaults& defaults = *UserDefaults::standard();
  defaults.setValue(key("lastUpdateCheck"), secondsSinceEpoch);
  defaults.synchronize();
}
