#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <mutex>

// The MIME type of file names, matched by name alone, remembered per name:
// matching a name against the type database's patterns costs far more than
// looking it up here. Usable from any thread, so that the names of rows about
// to be shown can be matched on the pool ahead of their drawing. Bounded:
// emptied whole when a new name arrives while it holds kCapacity entries.
class FileTypeCache {
 public:
  static constexpr int kCapacity = 4096;

  static FileTypeCache& shared();

  // The name of the type a file called `fileName` has; matched now when
  // not known yet.
  QString typeNameFor(const QString& fileName);
  // Matches the names not known yet.
  void resolve(const QStringList& fileNames);
  bool knows(const QString& fileName) const;

 private:
  static QString match(const QString& fileName);
  void remember(const QString& fileName, const QString& typeName);

  mutable std::mutex mutex_;
  QHash<QString, QString> types_;
};
