/*
 * Sorts variants into numbers, arrays and dictionaries by their stored type, not by what they
 * could be converted to. The arrayOf and dictionaryOf readers test the kind before converting,
 * whereas the number readers expect the caller to have done so. Both number readers share the
 * integer path, and doubles are handled apart.
 */
#include "foundation/DefaultsValueKind.h"

#include <cmath>
#include <limits>

namespace DefaultsValueKind {

namespace {
bool isInteger(int typeId) {
  switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

bool isFloating(int typeId) { return typeId == QMetaType::Double || typeId == QMetaType::Float; }

// The limits are tested before the casts because converting a double outside the target's range is
// undefined in C++. Examples: 1.9 gives 1, -0.5 gives 0, and -1.5 is cut to -1 and wraps to
// 18446744073709551615. NaN gives 0.
uint64_t unsignedOfDouble(double number) {
  if (std::isnan(number)) return 0;
  constexpr double kUnsignedEnd = 18446744073709551616.0;  // 2^64
  constexpr double kSignedStart = -9223372036854775808.0;  // -2^63
  if (number >= kUnsignedEnd) return std::numeric_limits<uint64_t>::max();
  if (number >= 0) return static_cast<uint64_t>(number);
  if (number <= kSignedStart) return static_cast<uint64_t>(std::numeric_limits<int64_t>::min());
  return static_cast<uint64_t>(static_cast<int64_t>(number));
}
}  // namespace

bool isNumber(const QVariant& value) {
  const int typeId = value.typeId();
  return typeId == QMetaType::Bool || isInteger(typeId) || isFloating(typeId);
}

// A string list counts as an array too, since toList can turn it into a list of variants.
bool isArray(const QVariant& value) {
  return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

bool isDictionary(const QVariant& value) {
  return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}

bool boolOfNumber(const QVariant& number) {
  // Doubles are compared directly, because 0.5 would be cut to 0 by the integer path and read as
  // false.
  if (isFloating(number.typeId())) return number.toDouble() != 0.0;
  return unsignedLongLongOfNumber(number) != 0;
}

uint64_t unsignedLongLongOfNumber(const QVariant& number) {
  switch (number.typeId()) {
    case QMetaType::Bool:
      return number.toBool() ? 1 : 0;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
      return number.toULongLong();
    default:
      break;
  }
  if (isFloating(number.typeId())) return unsignedOfDouble(number.toDouble());
  // What remains is a signed integer, read as signed first so that -1 wraps to the largest 64-bit
  // value.
  return static_cast<uint64_t>(number.toLongLong());
}

std::optional<QVariantList> arrayOf(const QVariant& value) {
  if (!isArray(value)) return std::nullopt;
  return value.toList();
}

std::optional<QVariantMap> dictionaryOf(const QVariant& value) {
  if (!isDictionary(value)) return std::nullopt;
  return value.toMap();
}

QVariant fromArray(const std::optional<QVariantList>& array) { return array ? QVariant(*array) : QVariant(); }

QVariant fromDictionary(const std::optional<QVariantMap>& dictionary) {
  return dictionary ? QVariant(*dictionary) : QVariant();
}

}  // namespace DefaultsValueKind
