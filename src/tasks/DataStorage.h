#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class PathsGenerator;

// Dictionaries kept in XML property-list files: one root dictionary per
// object, and class operations for whole files. A path may start with "~/",
// read as the user's home folder. Reading never deletes a file: a file that
// holds no dictionary answers none and stays until the next save replaces it.
class DataStorage {
 public:
  DataStorage() = default;

  // The root dictionary, changeable in place; null when there is none.
  QVariantMap* getRootDictionary() { return m_RootDictionary ? &*m_RootDictionary : nullptr; }

  // Reads the file at `path` into the root dictionary and answers the
  // dictionary under `key`; none when the file cannot be read, holds no
  // non-empty dictionary, or has no dictionary under the key. A file that
  // is no dictionary leaves no root dictionary.
  std::optional<QVariantMap> OpenDict(const QString& path, const QString& key);
  // Stores an empty dictionary under `key` in the root dictionary (made when
  // there is none), replacing what was there.
  QVariantMap CreateDictWithKey(const QString& key);

  static QVariantMap CreateDict() { return {}; }
  // The non-empty dictionary of the file at `path`; none otherwise.
  static std::optional<QVariantMap> OpenDict(const QString& path);
  // Whether an item is at `path` or a folder (with its missing parents) could
  // be made there.
  static bool CreateImmediateDir(const QString& path);
  // Writes `dictionary` to `path` as an XML property list, in one step,
  // making the containing folder first; false when it could not.
  static bool SaveDict(const QVariantMap& dictionary, const QString& path);

  // The home folder "~/" stands for; the user's own unless a test sets
  // another. Not synchronised: set it before any use.
  static void setPathsGenerator(const PathsGenerator* paths);

 private:
  static QString expandedPath(const QString& path);
  // The dictionary a file holds, or none when it cannot be read (`readable`
  // false) or holds something else.
  static std::optional<QVariantMap> readDictionary(const QString& path, bool* readable);

  std::optional<QVariantMap> m_RootDictionary;
};
