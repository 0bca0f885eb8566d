/*
 * Turns XML property lists into QVariant values and back, recursing over containers in both
 * directions. decode() finds the first value element and hands it to readPlistValue(), which reads
 * simple values itself and sends dict and array through readPlistContainer(), where the depth is
 * counted. A successful read must leave the reader on the end of its element, since the loop in
 * readPlistChildren() goes on from there. A value refused at any level fails the whole call; there
 * is no partial result.
 */
#include "tasks/PropertyListCoding.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// What reading a property list keeps beside the reader: how deep the
// containers open now are, and the first reason the data was refused.
struct PlistReading {
  QXmlStreamReader& reader;
  int depth = 0;
  QString refusal;

  // Keeps only the first reason. The returned nullopt lets a caller refuse and return in one
  // statement.
  std::nullopt_t refuse(const QString& reason) {
    if (refusal.isEmpty()) refusal = reason;
    return std::nullopt;
  }
};

std::optional<QVariant> readPlistValue(PlistReading& reading);

// Reads the children of an open container element up to its end.
template <typename Append>
bool readPlistChildren(PlistReading& reading, Append append) {
  // readNextStartElement() answers false both at the container's end and on malformed XML;
  // hasError() after the loop tells them apart.
  while (reading.reader.readNextStartElement()) {
    if (!append()) return false;
  }
  return !reading.reader.hasError();
}

std::optional<QVariant> readPlistDict(PlistReading& reading) {
  QVariantMap map;
  const bool read = readPlistChildren(reading, [&map, &reading] {
    QXmlStreamReader& entry = reading.reader;
    if (entry.name() != QLatin1String("key")) return false;
    const QString key = entry.readElementText();
    // A key with no value after it meets the end of the dict here, and the dict is refused.
    if (!entry.readNextStartElement()) return false;
    std::optional<QVariant> value = readPlistValue(reading);
    if (!value) return false;
    // A repeated key keeps its last value.
    map.insert(key, *value);
    return true;
  });
  if (!read) return std::nullopt;
  return QVariant(map);
}

std::optional<QVariant> readPlistArray(PlistReading& reading) {
  QVariantList list;
  const bool read = readPlistChildren(reading, [&list, &reading] {
    std::optional<QVariant> value = readPlistValue(reading);
    if (value) list.append(*value);
    return value.has_value();
  });
  if (!read) return std::nullopt;
  return QVariant(list);
}

// A dict or an array, read one level deeper: the reading recurses, so a
// depth beyond the limit is refused before it can exhaust the stack.
template <typename ReadContainer>
std::optional<QVariant> readPlistContainer(PlistReading& reading, ReadContainer readContainer) {
  // The outermost container is met at depth 0, so kMaxDepth nested ones pass and the next is
  // refused. Siblings do not add up, as the depth drops again after each.
  if (reading.depth == PropertyListCoding::kMaxDepth) {
    return reading.refuse(
        QStringLiteral("nested more than %1 containers deep").arg(PropertyListCoding::kMaxDepth));
  }
  ++reading.depth;
  std::optional<QVariant> value = readContainer(reading);
  --reading.depth;
  return value;
}

// The value of the element the reader stands on; the reader ends on its end.
std::optional<QVariant> readPlistValue(PlistReading& reading) {
  QXmlStreamReader& reader = reading.reader;
  const QStringView name = reader.name();
  if (name == QLatin1String("dict")) return readPlistContainer(reading, readPlistDict);
  if (name == QLatin1String("array")) return readPlistContainer(reading, readPlistArray);
  if (name == QLatin1String("true") || name == QLatin1String("false")) {
    const bool value = name == QLatin1String("true");
    // Moves to the element's end, as readElementText() does for the other kinds.
    reader.skipCurrentElement();
    return QVariant(value);
  }
  // The name is a view into the reader's own data, which the next read may change, so it is copied
  // first.
  const QString kind = name.toString();
  const QString text = reader.readElementText();
  if (reader.hasError()) return std::nullopt;
  if (kind == QLatin1String("string")) return QVariant(text);
  bool ok = false;
  if (kind == QLatin1String("integer")) {
    // A number outside the signed 64-bit range clears ok and is refused.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
  }
  if (kind == QLatin1String("real")) {
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
  }
  if (kind == QLatin1String("date")) {
    const QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return value.isValid() ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
  }
  // Characters outside the Base64 alphabet are skipped, so line breaks and indentation in the text
  // do no harm.
  if (kind == QLatin1String("data")) return QVariant(QByteArray::fromBase64(text.toLatin1()));
  return std::nullopt;
}

bool writePlistValue(QXmlStreamWriter& writer, const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QVariantMap: {
      writer.writeStartElement(QStringLiteral("dict"));
      const QVariantMap map = value.toMap();
      // QVariantMap iterates in key order, so the entries come out sorted by key.
      for (auto entry = map.begin(); entry != map.end(); ++entry) {
        writer.writeTextElement(QStringLiteral("key"), entry.key());
        if (!writePlistValue(writer, entry.value())) return false;
      }
      writer.writeEndElement();
      return true;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      writer.writeStartElement(QStringLiteral("array"));
      for (const QVariant& item : value.toList())
        if (!writePlistValue(writer, item)) return false;
      writer.writeEndElement();
      return true;
    }
    case QMetaType::QString:
      writer.writeTextElement(QStringLiteral("string"), value.toString());
      return true;
    case QMetaType::Bool:
      writer.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
      return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
      writer.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
      return true;
    // Kept apart from the signed types: a value above 9223372036854775807 would turn negative in
    // toLongLong().
    case QMetaType::ULongLong:
    case QMetaType::ULong:
      writer.writeTextElement(QStringLiteral("integer"), QString::number(value.toULongLong()));
      return true;
    case QMetaType::Double:
    case QMetaType::Float:
      // 17 significant digits are enough to get the same double back: 0.1 is written as
      // 0.10000000000000001.
      writer.writeTextElement(QStringLiteral("real"), QString::number(value.toDouble(), 'g', 17));
      return true;
    case QMetaType::QDateTime:
      // Noon in a zone two hours ahead of UTC is written as 10:00:00 with a final Z; fractions of
      // a second are dropped.
      writer.writeTextElement(QStringLiteral("date"), value.toDateTime().toUTC().toString(Qt::ISODate));
      return true;
    case QMetaType::QByteArray:
      writer.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
      return true;
    // An invalid QVariant, or a type with no element here, makes encode() answer none.
    default:
      return false;
  }
}

}  // namespace

std::optional<QVariant> PropertyListCoding::decode(const QByteArray& data, QString* error) {
  QXmlStreamReader reader(data);
  PlistReading reading{reader, 0, {}};
  std::optional<QVariant> value;
  // The value sits inside <plist>; a bare value is read as well.
  if (reader.readNextStartElement() &&
      (reader.name() != QLatin1String("plist") || reader.readNextStartElement())) {
    value = readPlistValue(reading);
  }
  // An unclosed true element yields a value without an error check of its own, so the reader is
  // asked once more here.
  if (value && !reader.hasError()) return value;
  // A depth refusal raises no reader error, so it is looked at first; an unknown element leaves
  // neither and gets the general text.
  if (error) {
    *error = !reading.refusal.isEmpty() ? reading.refusal
             : reader.hasError()        ? reader.errorString()
                                        : QStringLiteral("not a property list");
  }
  return std::nullopt;
}

std::optional<QByteArray> PropertyListCoding::encode(const QVariant& value) {
  QByteArray data;
  QXmlStreamWriter writer(&data);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(-1);  // one tab per level
  writer.writeStartDocument();
  writer.writeStartElement(QStringLiteral("plist"));
  writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  if (!writePlistValue(writer, value)) return std::nullopt;
  writer.writeEndElement();
  writer.writeEndDocument();
  return data;
}
