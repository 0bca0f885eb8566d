/*
 * Converts between QVariant and QJsonValue with one switch on the runtime type per direction,
 * recursing into the items of lists and maps. JSON has no form for bytes or dates, so toJson wraps
 * each in an object with a single marker key, and toVariant looks for that shape before it treats
 * an object as a map. The two switches must therefore change together.
 */
#include "settings/JsonValueCodec.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace JsonValueCodec {

namespace {
const QString kDataKey = QStringLiteral("$data");
const QString kDateKey = QStringLiteral("$date");
}  // namespace

QJsonValue toJson(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      return QJsonValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return value.toDouble();
    case QMetaType::QByteArray:
      // The bytes "abc" become {"$data": "YWJj"}; base64 is plain ASCII, so Latin-1 loses nothing.
      return QJsonObject{{kDataKey, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
      return QJsonObject{{kDateKey, value.toDateTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::QVariantList:
    // A QStringList takes the same path, so it reads back as a QVariantList.
    case QMetaType::QStringList: {
      QJsonArray array;
      for (const QVariant& element : value.toList()) array.append(toJson(element));
      return array;
    }
    case QMetaType::QVariantMap: {
      QJsonObject object;
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) object.insert(it.key(), toJson(it.value()));
      return object;
    }
    default:
      // Strings land here too; other kinds that convert to text read back as strings, and an
      // invalid QVariant becomes null.
      if (value.canConvert<QString>()) return value.toString();
      return QJsonValue();
  }
}

QVariant toVariant(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool:
      return value.toBool();
    case QJsonValue::Double:
      // Qt keeps whole numbers as 64-bit integers, so counters keep every digit.
      return value.toVariant();
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Array: {
      QVariantList list;
      for (const QJsonValue& element : value.toArray()) list.append(toVariant(element));
      return list;
    }
    case QJsonValue::Object: {
      const QJsonObject object = value.toObject();
      // The marker must be the sole key and hold a string: {"$data": "YWJj", "x": 1} stays a map.
      if (object.size() == 1 && object.contains(kDataKey) && object.value(kDataKey).isString())
        return QByteArray::fromBase64(object.value(kDataKey).toString().toLatin1());
      if (object.size() == 1 && object.contains(kDateKey) && object.value(kDateKey).isString())
        return QDateTime::fromString(object.value(kDateKey).toString(), Qt::ISODateWithMs);
      QVariantMap map;
      for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), toVariant(it.value()));
      return map;
    }
    default:
      return QVariant();
  }
}

}  // namespace JsonValueCodec
