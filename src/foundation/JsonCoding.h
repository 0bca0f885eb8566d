#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

// Encoding values as JSON text and decoding them again.
//
// A type takes part when it offers `QJsonValue toJson() const` and
// `static std::optional<T> fromJson(const QJsonValue&)`; strings, booleans,
// numbers, JSON values and lists of such types take part as they are.
namespace JsonCoding {

template <typename T>
concept JsonConvertible = requires(const T& value, const QJsonValue& json) {
  { value.toJson() } -> std::convertible_to<QJsonValue>;
  { T::fromJson(json) } -> std::same_as<std::optional<T>>;
};

// How one type maps onto a JSON value.
template <typename T>
struct Codec;

template <JsonConvertible T>
struct Codec<T> {
  static QJsonValue encode(const T& value) { return value.toJson(); }
  static std::optional<T> decode(const QJsonValue& json) { return T::fromJson(json); }
};

template <>
struct Codec<QJsonValue> {
  static QJsonValue encode(const QJsonValue& value) { return value; }
  static std::optional<QJsonValue> decode(const QJsonValue& json) { return json; }
};

namespace detail {
inline void read(const QJsonValue& json, QJsonObject& out) { out = json.toObject(); }
inline void read(const QJsonValue& json, QJsonArray& out) { out = json.toArray(); }
inline void read(const QJsonValue& json, QString& out) { out = json.toString(); }
inline void read(const QJsonValue& json, bool& out) { out = json.toBool(); }
inline void read(const QJsonValue& json, double& out) { out = json.toDouble(); }
}  // namespace detail

// A type that is one kind of JSON value; a value of another kind is refused.
template <typename T, QJsonValue::Type kind>
struct KindCodec {
  static QJsonValue encode(const T& value) { return QJsonValue(value); }
  static std::optional<T> decode(const QJsonValue& json) {
    if (json.type() != kind) return std::nullopt;
    T value;
    detail::read(json, value);
    return value;
  }
};

template <>
struct Codec<QJsonObject> : KindCodec<QJsonObject, QJsonValue::Object> {};
template <>
struct Codec<QJsonArray> : KindCodec<QJsonArray, QJsonValue::Array> {};
template <>
struct Codec<QString> : KindCodec<QString, QJsonValue::String> {};
template <>
struct Codec<bool> : KindCodec<bool, QJsonValue::Bool> {};
template <>
struct Codec<double> : KindCodec<double, QJsonValue::Double> {};

// Whole numbers that fit a signed 64-bit JSON integer: a JSON number with a
// fraction or out of the type's range is refused.
template <std::integral T>
requires(!std::same_as<T, bool> && (std::is_signed_v<T> || sizeof(T) < sizeof(qint64))) struct Codec<T> {
  static QJsonValue encode(T value) { return static_cast<qint64>(value); }
  static std::optional<T> decode(const QJsonValue& json) {
    // toInteger answers its default for anything but a whole number in range,
    // so two different defaults tell that case apart from a real value.
    qint64 whole = json.toInteger(0);
    if (!json.isDouble() || whole != json.toInteger(1)) return std::nullopt;
    if (!std::in_range<T>(whole)) return std::nullopt;
    return static_cast<T>(whole);
  }
};

template <typename Element>
struct Codec<QList<Element>> {
  static QJsonValue encode(const QList<Element>& list) {
    QJsonArray array;
    for (const Element& element : list) array.append(Codec<Element>::encode(element));
    return array;
  }
  static std::optional<QList<Element>> decode(const QJsonValue& json) {
    if (!json.isArray()) return std::nullopt;
    QList<Element> list;
    for (const QJsonValue& item : json.toArray()) {
      std::optional<Element> element = Codec<Element>::decode(item);
      if (!element) return std::nullopt;
      list.append(std::move(*element));
    }
    return list;
  }
};

// The JSON text of a value, or none when it has no JSON form (a number that
// is not finite).
std::optional<QByteArray> jsonData(const QJsonValue& json);
// The JSON value in `data` (any value, not only objects and arrays), or none
// when it is not exactly one well-formed JSON value.
std::optional<QJsonValue> parseJson(const QByteArray& data);

template <typename T>
std::optional<QString> jsonString(const T& value) {
  std::optional<QByteArray> data = jsonData(Codec<T>::encode(value));
  if (!data) return std::nullopt;
  return QString::fromUtf8(*data);
}

template <typename T>
std::optional<T> fromJsonData(const QByteArray& data) {
  std::optional<QJsonValue> json = parseJson(data);
  if (!json) return std::nullopt;
  return Codec<T>::decode(*json);
}

// Decodes a text; a text that cannot be written as UTF-8 without loss (a lone
// surrogate) gives none.
template <typename T>
std::optional<T> fromJsonString(const QString& text) {
  if (!text.isValidUtf16()) return std::nullopt;
  return fromJsonData<T>(text.toUtf8());
}

}  // namespace JsonCoding
