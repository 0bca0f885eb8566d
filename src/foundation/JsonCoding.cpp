#include "foundation/JsonCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

namespace {

bool hasJsonForm(const QJsonValue& json) {
  if (json.isDouble()) return std::isfinite(json.toDouble());
  if (json.isArray()) {
    for (const QJsonValue& item : json.toArray()) {
      if (!hasJsonForm(item)) return false;
    }
  }
  if (json.isObject()) {
    const QJsonObject object = json.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (!hasJsonForm(it.value())) return false;
    }
  }
  return !json.isUndefined();
}

}  // namespace

namespace JsonCoding {

std::optional<QByteArray> jsonData(const QJsonValue& json) {
  if (!hasJsonForm(json)) return std::nullopt;
  // A document holds only objects and arrays; write the value as the one
  // element of an array and take the brackets off.
  QByteArray wrapped = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
  return wrapped.mid(1, wrapped.size() - 2);
}

std::optional<QJsonValue> parseJson(const QByteArray& data) {
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson("[" + data + "]", &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QJsonArray array = document.array();
  if (array.size() != 1) return std::nullopt;
  return array.first();
}

}  // namespace JsonCoding
