/*
 * Reads and writes the values of the last good feed as five separate settings entries under one
 * key prefix. Reading accepts them as a set: each number must lie within its configured range and
 * the data must fit its byte limit, or the caller gets none. Writing makes no such checks, so
 * values must be checked before they are stored.
 */
#include "network/HTMLDownloaderStore.h"

#include "settings/UserDefaults.h"

#include <QVariant>

namespace {

std::optional<int> storedInRange(const std::optional<qint64>& number,
                                 const HTMLDownloaderInitData::IntegerField& field) {
  // The comparison is made on the 64-bit number, before narrowing, so a huge entry cannot wrap
  // into the range. Both bounds are themselves allowed.
  if (!number || *number < field.minimum || *number > field.maximum) return std::nullopt;
  return int(*number);
}

}  // namespace

QString HTMLDownloaderStore::key(const char* name) const { return data_.keyPrefix() + QLatin1String(name); }

std::optional<HTMLDownloaderValues> HTMLDownloaderStore::values() const {
  const UserDefaults& defaults = *UserDefaults::standard();
  const std::optional<int> version = storedInRange(defaults.integerValue(key("version")), data_.version);
  const std::optional<int> majorVersion = storedInRange(defaults.integerValue(key("majorVersion")), data_.majorVersion);
  const std::optional<int> width = storedInRange(defaults.integerValue(key("width")), data_.width);
  const std::optional<int> height = storedInRange(defaults.integerValue(key("height")), data_.height);
  const QVariant customData = defaults.value(key("data"));
  // A missing entry has no string type, so it fails here just as a number would. The limit counts
  // UTF-8 bytes, not characters: "é" counts as two.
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
  // Runs once, after all five entries are set.
  defaults.synchronize();
}

HTMLDownloaderValues HTMLDownloaderStore::embeddedValues() const {
  return {data_.version.embedded, data_.majorVersion.embedded, data_.width.embedded, data_.height.embedded, QString()};
}
