#include "diagram/DiagramPasteboard.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

QMimeData* DiagramPasteboard::mimeDataForPaths(const QStringList& paths) {
  if (paths.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  const QByteArray array = QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact);
  data->setData(QString::fromLatin1(kDataType), array);
  // The last text ends without a line feed.
  data->setText(paths.join(u'\n'));
  return data;
}

bool DiagramPasteboard::writeFilePaths(const QStringList& paths, QClipboard& board) {
  QMimeData* data = mimeDataForPaths(paths);
  if (!data) return false;
  board.setMimeData(data);
  return true;
}

QStringList DiagramPasteboard::pathsFrom(const QMimeData& data) {
  QStringList paths;
  const QJsonArray array = QJsonDocument::fromJson(data.data(QString::fromLatin1(kDataType))).array();
  for (const QJsonValue& value : array) paths << value.toString();
  return paths;
}
