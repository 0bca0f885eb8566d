#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Property lists in their XML form: dict, array, string, integer, real,
// true, false, date and data, as QVariantMap, QVariantList, QString, qint64,
// double, bool, QDateTime and QByteArray. Any other form (the binary one
// included) is not a property list.
class PropertyListCoding {
 public:
  // How many dicts and arrays deep a value may be nested.
  static constexpr int kMaxDepth = 512;

  // The value of a property list, or none when the data is not one (nested
  // deeper than kMaxDepth included); then `error`, when given, says why.
  static std::optional<QVariant> decode(const QByteArray& data, QString* error = nullptr);
  // The XML of `value`, or none when it holds something a property list
  // cannot.
  static std::optional<QByteArray> encode(const QVariant& value);
};
