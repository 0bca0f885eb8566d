#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "files/FileLock.h"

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
  // What the permanent storage holds under `key` now, others' saves since
  // included (a store kept only in memory answers its own value); an
  // invalid QVariant when it holds nothing there or cannot be read.
  virtual QVariant storedValue(const QString& key) const { return value(key); }
  void setValue(const QString& key, const QVariant& value);
  void removeValue(const QString& key);
  bool contains(const QString& key) const;
  // The stored whole number (an integer, or a double without a fraction);
  // none for any other kind of value.
  std::optional<qint64> integerValue(const QString& key) const;
  QVariantMap dictionaryRepresentation() const;
  // Writes pending changes to permanent storage; true when that worked.
  bool synchronize();

  // Why the last synchronisation failed: the file it could not save and
  // the reason.
  struct SaveFailure {
    QString file;
    QString reason;
    bool lackOfRoom = false;  // the disk (or the quota) had no room for it
  };
  // None while the last synchronisation worked, or before the first.
  std::optional<SaveFailure> lastSaveFailure() const;

  static std::shared_ptr<UserDefaults> standard();
  static void setStandard(std::shared_ptr<UserDefaults> store);

 protected:
  UserDefaults() = default;
  // Called with the lock held, with every value, the keys set or removed
  // since the last load or save, and for each list the list as this store
  // last loaded or saved it. A store that others write as well merges their
  // changes into `values` (lists item by item, against those baselines), so
  // the in-memory copy takes them too.
  virtual bool persist(QVariantMap& values, const QSet<QString>& changedKeys, const QVariantMap& listBaselines) = 0;
  // Replaces the in-memory values; for stores that load from somewhere.
  void load(const QVariantMap& values);
  // Tells why the save that persist() is making failed; called with the
  // lock held.
  void noteSaveFailure(SaveFailure failure) { saveFailure_ = std::move(failure); }

 private:
  mutable std::mutex mutex_;
  QVariantMap values_;
  QSet<QString> changedKeys_;
  // Each list as this store last loaded or saved it: what it added to or
  // removed from a list since is its own change, the rest the others'.
  QVariantMap listBaselines_;
  std::optional<SaveFailure> saveFailure_;
};

// A store that lives only in memory; counts its synchronisations for tests.
class MemoryUserDefaults : public UserDefaults {
 public:
  MemoryUserDefaults() = default;
  explicit MemoryUserDefaults(const QVariantMap& initial) { load(initial); }
  int synchronizeCount() const { return synchronizeCount_; }

 protected:
  bool persist(QVariantMap&, const QSet<QString>&, const QVariantMap&) override {
    ++synchronizeCount_;
    return true;
  }

 private:
  int synchronizeCount_ = 0;
};

// A store kept in a JSON file, replaced atomically on every synchronisation.
// A missing or damaged file reads as an empty store; a damaged file is kept
// beside it as "<file>.broken" (".broken.2" and on for later damage, so
// nothing is silently lost), and is not replaced while no copy of it could
// be made there.
//
// Several processes may share the file: a save takes the lock file beside it
// ("<file>.lock"), reads the file again and writes only the keys this store
// changed over what it found, so no other process's changes are lost. A
// list is written item by item: the items this store added since it loaded
// or last saved the list go in and those it removed go out, and the items
// the others added or removed stay as they made them.
class JsonFileUserDefaults : public UserDefaults {
 public:
  explicit JsonFileUserDefaults(const QString& filePath);
  const QString& filePath() const { return filePath_; }
  QVariant storedValue(const QString& key) const override;
  // How long a save waits for another process's lock before it fails.
  // Once a save gave up on a lock held that long, the saves that follow
  // wait only kHeldLockRetry for it, until one takes it: a holder that
  // hangs costs the whole wait once, not once per save.
  void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
  static constexpr std::chrono::milliseconds kHeldLockRetry{100};
  // The file the application uses: <config>/Trevant/<identifier>.json.
  static QString defaultFilePath();

 protected:
  bool persist(QVariantMap& values, const QSet<QString>& changedKeys, const QVariantMap& listBaselines) override;

 private:
  // The file's values with `changedKeys` taken from `values`, as written;
  // nothing and the reason in `failure` when the file could not be written.
  std::optional<QVariantMap> writeMerged(const QVariantMap& values, const QSet<QString>& changedKeys,
                                         const QVariantMap& listBaselines, QString& failure);
  // Replaces the file with `contents` whole, or leaves it as it was: the
  // reason when it could not.
  QString replaceFile(const QByteArray& contents) const;
  // Warns that the file holding `damagedBytes` is damaged and copies it to
  // a free "<file>.broken" name, unless those very bytes were kept aside
  // already: empty when a copy of them stands, else why none could be made.
  QString keepDamagedFileAside(const QByteArray& damagedBytes);
  // Warns once about a failed save, and again only after one has worked.
  void reportSave(bool saved, const QString& failure);

  QString filePath_;
  bool saveFailureReported_ = false;
  std::optional<QByteArray> damageKeptAside_;
  std::optional<QByteArray> damageNotKept_;
  std::chrono::milliseconds lockWait_ = FileLock::kDefaultWait;
  bool lockHeldElsewhere_ = false;
};
