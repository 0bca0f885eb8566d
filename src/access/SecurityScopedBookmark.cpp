/*
 * Stores a path as text and turns the text back into bytes, with UTF-8 as the encoding both ways.
 */
#include "access/SecurityScopedBookmark.h"

#include <QStringDecoder>

namespace SecurityScopedBookmark {

std::optional<QString> keyForPath(const QByteArray& path) {
  if (path.isEmpty()) return std::nullopt;
  // Stateless makes a sequence cut off at the end an error instead of input awaiting more bytes.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(path);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

std::optional<QVariant> bookmarkData(const QByteArray& path) {
  const std::optional<QString> text = keyForPath(path);
  if (!text) return std::nullopt;
  return QVariant(*text);
}

std::optional<QByteArray> resolve(const QVariant& data) {
  // A number is refused here, although toString() would convert it.
  if (data.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = data.toString();
  if (text.isEmpty()) return std::nullopt;
  return text.toUtf8();
}

void startAccessingSecurityScopedResource(const QByteArray&) {}

}  // namespace SecurityScopedBookmark
