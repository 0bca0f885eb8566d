#include "foundation/PathListCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace {

const QString kBase64Key = QStringLiteral("base64");

// Whether the bytes come back unchanged through a JSON string.
bool survivesAsText(const QByteArray& path) { return QString::fromUtf8(path).toUtf8() == path; }

bool isWellFormedPath(const QByteArray& path) { return path.startsWith('/') && !path.contains('\0'); }

std::optional<QByteArray> pathOf(const QJsonValue& value) {
  if (value.isString()) return value.toString().toUtf8();
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  if (object.size() != 1 || !object.value(kBase64Key).isString()) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(object.value(kBase64Key).toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return *decoded;
}

}  // namespace

QByteArray PathListCodec::write(const std::vector<QByteArray>& paths) {
  QJsonArray array;
  for (const QByteArray& path : paths) {
    if (survivesAsText(path)) {
      array.append(QString::fromUtf8(path));
    } else {
      array.append(QJsonObject{{kBase64Key, QString::fromLatin1(path.toBase64())}});
    }
  }
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<QByteArray>> PathListCodec::read(const QByteArray& data) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  std::vector<QByteArray> paths;
  for (const QJsonValue& value : document.array()) {
    std::optional<QByteArray> path = pathOf(value);
    if (!path || !isWellFormedPath(*path)) return std::nullopt;
    paths.push_back(std::move(*path));
  }
  return paths;
}
