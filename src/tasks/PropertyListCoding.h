#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

// Property lists in their XML form: dict, array, string, integer, real,
// true, false, date and data, as QVariantMap, QVariantList, QString, qint64,
// double, bool, QDateTime and QByteArray. Any other form (the binary one
// included) is not a property list.
class PropertyListCoding {
 public:
  // The value of a property list, or none when the data is not one.
  static std::optional<QVariant> decode(const QByteArray& data);
  // The XML of `value`, or none when it holds something a property list
  // cannot.
  static std::optional<QByteArray> encode(const QVariant& value);
};
