#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// One setting held in memory under its key, with a default. The value is read
// from the standard user defaults once, when the object is made; every save
// writes it back and synchronises the store before returning. A value of the
// wrong kind, in the store or in memory, falls back to the default.
class CachedDefaultsValue {
 public:
  // Nothing when the key is empty: a cached value always has a key.
  static std::optional<CachedDefaultsValue> create(const QString& key, const QVariant& defaultValue);

  const QString& key() const { return key_; }
  // The value in effect; invalid when cleared.
  const QVariant& value() const { return value_; }
  const QVariant& defaultValue() const { return defaultValue_; }

  // Writes the current value under the key (removes the key when the value is
  // cleared) and synchronises the store.
  void saveValue();

  bool getBoolValue() const;
  void saveBoolValue(bool value);
  uint64_t getUnsignedLongLongValue() const;
  void saveUnsignedLongLongValue(uint64_t value);
  // Arrays and dictionaries are handed out and taken in as copies; saving
  // nothing clears the value and removes the key from the store.
  std::optional<QVariantList> getArrayValue() const;
  void saveArrayValue(const std::optional<QVariantList>& value);
  std::optional<QVariantMap> getDictionaryValue() const;
  void saveDictionaryValue(const std::optional<QVariantMap>& value);

 private:
  CachedDefaultsValue(const QString& key, const QVariant& defaultValue);
  void saveAs(const QVariant& value);
  // The field that is a number (the value, else the default), if either is.
  const QVariant* numberField() const;

  QString key_;
  QVariant value_;
  QVariant defaultValue_;
};
