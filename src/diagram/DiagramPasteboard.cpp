/*
 * Turns path lists into mime data for the clipboard or a drag, and back into paths. The
 * QStringList calls encode names to bytes with QFile::encodeName and hand them to PathListCodec,
 * while pathsFrom goes the other way through textsFrom. The byte-level calls add to a QMimeData
 * that the caller owns.
 */
#include "diagram/DiagramPasteboard.h"

#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <string_view>

#include "foundation/PathListCodec.h"

namespace {

std::vector<QByteArray> encodedTexts(const QStringList& paths) {
  std::vector<QByteArray> texts;
  texts.reserve(static_cast<size_t>(paths.size()));
  for (const QString& path : paths) texts.push_back(QFile::encodeName(path));
  return texts;
}

}  // namespace

QStringList DiagramPasteboard::writablePasteboardTypes() {
  return {QString::fromLatin1(kDataType), QString::fromLatin1(kPlainTextType)};
}

bool DiagramPasteboard::writeFilePaths(const std::vector<QByteArray>& texts, QMimeData& data) {
  // The header repeats the codec's type names, so a mismatch stops the build instead of yielding
  // data that textsFrom would not find.
  static_assert(std::string_view(kDataType) == PathListCodec::kDataType);
  static_assert(std::string_view(kPlainTextType) == PathListCodec::kPlainTextType);
  // The codec stores its own type first, then the texts joined by line
  // feeds with none after the last.
  return PathListCodec::writeToMimeData(data, QString::fromLatin1(kDataType), texts);
}

void DiagramPasteboard::writeFileUrls(const std::vector<QByteArray>& paths, QMimeData& data) {
  QByteArray list;
  for (const QByteArray& path : paths) list += "file://" + path.toPercentEncoding("/") + "\r\n";
  if (!list.isEmpty()) data.setData(QString::fromLatin1(kFileUrlType), list);
}

std::optional<std::vector<QByteArray>> DiagramPasteboard::textsFrom(const QMimeData& data) {
  const QString type = QString::fromLatin1(kDataType);
  if (!data.hasFormat(type)) return std::nullopt;
  return PathListCodec::read(data.data(type));
}

// The caller owns the returned object; null means the codec wrote nothing.
QMimeData* DiagramPasteboard::mimeDataForPaths(const QStringList& paths) {
  auto* data = new QMimeData;
  if (writeFilePaths(encodedTexts(paths), *data)) return data;
  delete data;
  return nullptr;
}

bool DiagramPasteboard::writeFilePaths(const QStringList& paths, QClipboard& board) {
  QMimeData* data = mimeDataForPaths(paths);
  if (!data) return false;
  // QClipboard takes ownership of the data here, so it must not be deleted afterwards.
  board.setMimeData(data);
  return true;
}

QStringList DiagramPasteboard::pathsFrom(const QMimeData& data) {
  QStringList paths;
  for (const QByteArray& text : textsFrom(data).value_or(std::vector<QByteArray>{})) paths << QFile::decodeName(text);
  return paths;
}
