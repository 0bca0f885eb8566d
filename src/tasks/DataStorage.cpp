/*
 * Loads and saves dictionaries as property-list files, passing each path through one tilde
 * expansion first. Reads go through readDictionary(), which tells an unreadable file from one that
 * holds something else; the member OpenDict() needs that difference to decide whether to replace
 * the root dictionary. SaveDict() encodes first, then makes the folder, then replaces the file, so
 * a dictionary that cannot be encoded touches nothing on disk. The generator pointer is shared by
 * all objects.
 */
#include "tasks/DataStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/CheckedFileSave.h"
#include "foundation/PathsGenerator.h"
#include "tasks/PropertyListCoding.h"

namespace {

const PathsGenerator* storagePaths = nullptr;

}  // namespace

// Keeps only the pointer: the generator must outlive its use here, and null goes back to the
// shared instance.
void DataStorage::setPathsGenerator(const PathsGenerator* paths) { storagePaths = paths; }

QString DataStorage::expandedPath(const QString& path) {
  return (storagePaths ? *storagePaths : PathsGenerator::GetInstance()).expandTildeInPath(path);
}

std::optional<QVariantMap> DataStorage::readDictionary(const QString& path, bool* readable) {
  QFile file(expandedPath(path));
  *readable = file.open(QIODevice::ReadOnly);
  if (!*readable) return std::nullopt;
  QString error;
  const std::optional<QVariant> value = PropertyListCoding::decode(file.readAll(), &error);
  if (!value) qWarning("%s is not a property list: %s", qPrintable(file.fileName()), qPrintable(error));
  if (!value || value->typeId() != QMetaType::QVariantMap) return std::nullopt;
  return value->toMap();
}

std::optional<QVariantMap> DataStorage::OpenDict(const QString& path, const QString& key) {
  bool readable = false;
  std::optional<QVariantMap> dictionary = readDictionary(path, &readable);
  if (!readable) return std::nullopt;
  // An unreadable file has returned by now with the earlier root untouched; a readable one without
  // a dictionary clears it.
  m_RootDictionary = std::move(dictionary);
  if (!m_RootDictionary || m_RootDictionary->isEmpty()) return std::nullopt;
  const QVariant value = m_RootDictionary->value(key);
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  return value.toMap();
}

QVariantMap DataStorage::CreateDictWithKey(const QString& key) {
  if (!m_RootDictionary) m_RootDictionary = QVariantMap();
  m_RootDictionary->insert(key, QVariantMap());
  return {};
}

std::optional<QVariantMap> DataStorage::OpenDict(const QString& path) {
  bool readable = false;
  std::optional<QVariantMap> dictionary = readDictionary(path, &readable);
  if (!dictionary || dictionary->isEmpty()) return std::nullopt;
  return dictionary;
}

bool DataStorage::CreateImmediateDir(const QString& path) {
  const QString expanded = expandedPath(path);
  // exists() follows links, so isSymLink() is what catches a link whose target is gone; such a
  // link counts as present and no folder is made.
  return QFileInfo::exists(expanded) || QFileInfo(expanded).isSymLink() || QDir().mkpath(expanded);
}

bool DataStorage::SaveDict(const QVariantMap& dictionary, const QString& path) {
  const QString expanded = expandedPath(path);
  if (expanded.isEmpty()) return false;
  const std::optional<QByteArray> data = PropertyListCoding::encode(dictionary);
  if (!data || !CreateImmediateDir(QFileInfo(expanded).path())) return false;
  return CheckedFileSave::replaceFile(expanded, *data).isEmpty();
}
