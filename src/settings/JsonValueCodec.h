#pragma once

#include <QJsonValue>
#include <QVariant>

// Turns typed values into JSON and back without losing their kind: booleans,
// 64-bit integers, doubles, strings, lists and maps map onto JSON directly;
// bytes and dates become one-key objects ("$data" in base64, "$date" in ISO 8601).
namespace JsonValueCodec {
QJsonValue toJson(const QVariant& value);
QVariant toVariant(const QJsonValue& value);
}  // namespace JsonValueCodec
