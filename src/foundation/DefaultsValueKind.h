#pragma once

#include <QVariant>
#include <cstdint>
#include <optional>

// How settings values are told apart by kind. A number is a stored boolean,
// integer or double; a string holding "1" or "YES" is not a number.
namespace DefaultsValueKind {
bool isNumber(const QVariant& value);
bool isArray(const QVariant& value);
bool isDictionary(const QVariant& value);

// The value of a number (callers check isNumber first): non-zero is true;
// negative integers wrap around as in a C conversion, doubles are truncated
// and saturate at the ends of the range.
bool boolOfNumber(const QVariant& number);
uint64_t unsignedLongLongOfNumber(const QVariant& number);

// The value as a new list or map when it is of that kind, else nothing.
std::optional<QVariantList> arrayOf(const QVariant& value);
std::optional<QVariantMap> dictionaryOf(const QVariant& value);

// Boxes an optional list or map; nothing becomes an invalid QVariant.
QVariant fromArray(const std::optional<QVariantList>& array);
QVariant fromDictionary(const std::optional<QVariantMap>& dictionary);
}  // namespace DefaultsValueKind
