#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>

// The application's user-defaults store: a map from keys to typed values.
// Values keep their kind (bool, integer, double, string, bytes, list, map), so
// a reader can tell a stored string from a stored boolean.
//
// `standard()` is the process-wide store. The application installs a JSON file
// store at start; tests install an in-memory one with `setStandard`.
class UserDefaults {
 public:
  virtual ~UserDefaults() = default;

  // The stored value, or an invalid QVariant when the key holds nothing.
  QVariant value(const QString& key) const;
  void setValue(const QString& key, const QVariant& value);
  void removeValue(const QString& key);
  bool contains(const QString& key) const;
  QVariantMap dictionaryRepresentation() const;
  // Writes pending changes to permanent storage; true when that worked.
  bool synchronize();

  static std::shared_ptr<UserDefaults> standard();
  static void setStandard(std::shared_ptr<UserDefaults> store);

 protected:
  UserDefaults() = default;
  // Called with the lock held.
  virtual bool persist(const QVariantMap& values) = 0;
  // Replaces the in-memory values; for stores that load from somewhere.
  void load(const QVariantMap& values);

 private:
  mutable std::mutex mutex_;
  QVariantMap values_;
};

// A store that lives only in memory; counts its synchronisations for tests.
class MemoryUserDefaults : public UserDefaults {
 public:
  MemoryUserDefaults() = default;
  explicit MemoryUserDefaults(const QVariantMap& initial) { load(initial); }
  int synchronizeCount() const { return synchronizeCount_; }

 protected:
  bool persist(const QVariantMap&) override {
    ++synchronizeCount_;
    return true;
  }

 private:
  int synchronizeCount_ = 0;
};

// A store kept in a JSON file, replaced atomically on every synchronisation.
// A missing or damaged file reads as an empty store (the damaged file is kept
// beside it with the suffix ".broken" so nothing is silently lost).
class JsonFileUserDefaults : public UserDefaults {
 public:
  explicit JsonFileUserDefaults(const QString& filePath);
  const QString& filePath() const { return filePath_; }
  // The file the application uses: <config>/Trevant/<identifier>.json.
  static QString defaultFilePath();

 protected:
  bool persist(const QVariantMap& values) override;

 private:
  QString filePath_;
};
