/*
 * Holds one setting as a variant and sorts out its kind when it is read. Getters try the held
 * value, then the default, through DefaultsValueKind; the typed savers box their argument and pass
 * through saveAs to saveValue, which writes to the standard defaults.
 */
#include "foundation/CachedDefaultsValue.h"

#include "foundation/DefaultsValueKind.h"
#include "foundation/DefaultsWriting.h"
#include "settings/UserDefaults.h"

std::optional<CachedDefaultsValue> CachedDefaultsValue::create(const QString& key, const QVariant& defaultValue) {
  if (key.isEmpty()) return std::nullopt;
  return CachedDefaultsValue(key, defaultValue);
}

CachedDefaultsValue::CachedDefaultsValue(const QString& key, const QVariant& defaultValue)
    : key_(key), value_(UserDefaults::standard()->value(key)), defaultValue_(defaultValue) {
  // An absent key takes the default here; a stored value of the wrong kind stays in value_ and is
  // passed over by the getters.
  if (!value_.isValid()) value_ = defaultValue_;
}

void CachedDefaultsValue::saveValue() {
  DefaultsWriting::writeAndSynchronize(*UserDefaults::standard(), key_, value_);
}

// The pointer leads into this object, so it must not be kept past a save. Null means neither field
// is a number, which the getters turn into false or 0.
const QVariant* CachedDefaultsValue::numberField() const {
  if (DefaultsValueKind::isNumber(value_)) return &value_;
  if (DefaultsValueKind::isNumber(defaultValue_)) return &defaultValue_;
  return nullptr;
}

bool CachedDefaultsValue::getBoolValue() const {
  const QVariant* number = numberField();
  return number && DefaultsValueKind::boolOfNumber(*number);
}

uint64_t CachedDefaultsValue::getUnsignedLongLongValue() const {
  const QVariant* number = numberField();
  return number ? DefaultsValueKind::unsignedLongLongOfNumber(*number) : 0;
}

std::optional<QVariantList> CachedDefaultsValue::getArrayValue() const {
  if (auto array = DefaultsValueKind::arrayOf(value_)) return array;
  return DefaultsValueKind::arrayOf(defaultValue_);
}

std::optional<QVariantMap> CachedDefaultsValue::getDictionaryValue() const {
  if (auto dictionary = DefaultsValueKind::dictionaryOf(value_)) return dictionary;
  return DefaultsValueKind::dictionaryOf(defaultValue_);
}

void CachedDefaultsValue::saveAs(const QVariant& value) {
  // Must come before saveValue, which writes whatever value_ holds.
  value_ = value;
  saveValue();
}

void CachedDefaultsValue::saveBoolValue(bool value) { saveAs(QVariant(value)); }

void CachedDefaultsValue::saveUnsignedLongLongValue(uint64_t value) {
  // Boxed as qulonglong, so that it reads back as unsigned and values above the signed range
  // survive.
  saveAs(QVariant::fromValue<qulonglong>(value));
}

void CachedDefaultsValue::saveArrayValue(const std::optional<QVariantList>& value) {
  saveAs(DefaultsValueKind::fromArray(value));
}

void CachedDefaultsValue::saveDictionaryValue(const std::optional<QVariantMap>& value) {
  saveAs(DefaultsValueKind::fromDictionary(value));
}
