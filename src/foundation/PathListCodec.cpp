#include "foundation/PathListCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QString>
#include <algorithm>

namespace {

const QString kBase64Key = QStringLiteral("base64");

// Whether the bytes come back unchanged through a JSON string.
bool survivesAsText(const QByteArray& path) { return QString::fromUtf8(path).toUtf8() == path; }

bool isWellFormedPath(const QByteArray& path) {
  return path.startsWith('/') && path.size() <= PathListCodec::kMaxPathLength && !path.contains('\0');
}

// A JSON string holding a lone surrogate has no UTF-8 form: reading it as
// a path would change it.
std::optional<QByteArray> textPath(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (QString::fromUtf8(bytes) != text) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> pathOf(const QJsonValue& value) {
  if (value.isString()) return textPath(value.toString());
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  if (object.size() != 1 || !object.value(kBase64Key).isString()) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(object.value(kBase64Key).toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return *decoded;
}

// What the raw text of a JSON array shows before it is parsed: the commas
// between its elements (an array of n elements has n - 1) and the length of
// its longest string as written. The scan gives up once past either limit.
// Exact for well-formed data, which is all that the parse afterwards lets
// through.
struct RawArrayShape {
  qsizetype commas = 0;
  qsizetype longestString = 0;
};

RawArrayShape rawArrayShape(const QByteArray& data, qsizetype commaLimit, qsizetype stringLimit) {
  RawArrayShape shape;
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  qsizetype stringStart = 0;
  for (qsizetype at = 0; at < data.size(); ++at) {
    const char c = data[at];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        shape.longestString = std::max(shape.longestString, at - stringStart);
      }
      if (inString && at - stringStart > stringLimit) {
        shape.longestString = at - stringStart;
        break;
      }
    } else if (c == '"') {
      inString = true;
      stringStart = at + 1;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 1 && ++shape.commas > commaLimit) {
      break;
    }
  }
  return shape;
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
  if (data.size() > kMaxBytes) return std::nullopt;
  // A path's JSON string writes each of its bytes in at most six characters
  // ("\\u0001"); one longer than that for the longest path is refused before
  // the parse copies it.
  const RawArrayShape shape = rawArrayShape(data, kMaxPaths, kMaxPathLength * 6);
  if (shape.commas >= kMaxPaths || shape.longestString > kMaxPathLength * 6) return std::nullopt;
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

QByteArray PathListCodec::plainText(const std::vector<QByteArray>& paths) {
  QByteArray text;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) text += '\n';
    text += paths[i];
  }
  return text;
}

bool PathListCodec::writeToMimeData(QMimeData& data, const QString& type, const std::vector<QByteArray>& paths) {
  if (paths.empty()) return false;
  data.setData(type, write(paths));
  data.setData(QString::fromLatin1(kPlainTextType), plainText(paths));
  return true;
}
