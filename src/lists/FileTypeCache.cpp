/*
 * Answers type lookups from one table guarded by a mutex, and matches missing names with the mutex
 * released, so a slow match does not hold up other threads. Both typeNameFor and resolve call
 * match and then remember, which alone writes the table.
 */
#include "lists/FileTypeCache.h"

#include <QMimeDatabase>

FileTypeCache& FileTypeCache::shared() {
  static FileTypeCache cache;
  return cache;
}

QString FileTypeCache::match(const QString& fileName) {
  return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
}

void FileTypeCache::remember(const QString& fileName, const QString& typeName) {
  std::lock_guard lock(mutex_);
  // A name already held is overwritten and never empties the table. The 4097th distinct name
  // clears all 4096 entries and is then stored alone.
  if (types_.size() >= kCapacity && !types_.contains(fileName)) types_.clear();
  types_.insert(fileName, typeName);
}

QString FileTypeCache::typeNameFor(const QString& fileName) {
  {
    std::lock_guard lock(mutex_);
    const auto found = types_.constFind(fileName);
    if (found != types_.constEnd()) return *found;
  }
  // Matched outside the lock: the database is safe to share, and a name
  // matched twice at once is matched the same.
  const QString typeName = match(fileName);
  remember(fileName, typeName);
  return typeName;
}

void FileTypeCache::resolve(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    if (!knows(name)) remember(name, match(name));
  }
}

bool FileTypeCache::knows(const QString& fileName) const {
  std::lock_guard lock(mutex_);
  return types_.contains(fileName);
}
