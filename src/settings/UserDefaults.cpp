/*
 * Keeps settings in a map guarded by a mutex and records which keys were set or removed, so that a
 * save can apply just those to what the JSON file holds by then. Setters touch memory alone;
 * synchronize() hands the values, changed keys and list baselines to persist(), which for the file
 * store locks, rereads, merges and replaces the file. The merged result then becomes the in-memory
 * copy. A failed save leaves values, changed keys and baselines as they were, so the next one
 * tries the same changes again.
 */
#include "settings/UserDefaults.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <system_error>

#include "desktop/UserFolders.h"
#include "files/CheckedFileSave.h"
#include "files/FileLock.h"
#include "runtime/BuildInfo.h"
#include "settings/JsonValueCodec.h"
#include "settings/SettingsListMerge.h"

namespace {
std::mutex standardMutex;
std::shared_ptr<UserDefaults> standardStore;

// What reading the settings file found.
struct SettingsFileContents {
  // Damaged and Unreadable are kept apart because a save may replace a damaged file once its bytes
  // are copied, while a file that could not be opened has unknown contents and makes the save
  // fail.
  enum class State {
    Missing,
    Read,
    Damaged,
    Unreadable
  };
  State state;
  QVariantMap values;
  QString error;
  QByteArray damagedBytes;  // what a damaged file holds
};

SettingsFileContents readSettingsFile(const QString& path) {
  using State = SettingsFileContents::State;
  QFile file(path);
  if (!file.exists()) return {State::Missing, {}, {}, {}};
  if (!file.open(QIODevice::ReadOnly)) return {State::Unreadable, {}, file.errorString(), {}};
  QJsonParseError error;
  const QByteArray bytes = file.readAll();
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  // An empty file does not parse, and a file whose root is an array is not an object, so both
  // count as damaged.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return {State::Damaged, {}, {}, bytes};
  return {State::Read, JsonValueCodec::toVariant(document.object()).toMap(), {}, {}};
}

// The test is for this exact type: a QStringList is written whole, not merged by item.
bool isSettingsList(const QVariant& value) { return value.typeId() == QMetaType::QVariantList; }

// `base` with every changed key set to this store's value, or removed where
// this store no longer holds it; a list that is a list (or nothing) in
// `base` as well is merged by item against this store's baseline.
QVariantMap withChanges(QVariantMap base, const QVariantMap& values, const QSet<QString>& changedKeys,
                        const QVariantMap& listBaselines) {
  for (const QString& key : changedKeys) {
    const auto found = values.constFind(key);
    if (found == values.constEnd()) {
      // The key goes even if another process has set it again in the meantime.
      base.remove(key);
    } else if (isSettingsList(*found) && (!base.contains(key) || isSettingsList(base.value(key)))) {
      // With baseline [a, b], own list [a, b, c] and file list [b, d], the result is [b, d, c]: a
      // was removed by others, c was added here, and d follows b as in the file.
      base.insert(key, SettingsListMerge::merged(listBaselines.value(key).toList(), found->toList(),
                                                 base.value(key).toList()));
    } else {
      base.insert(key, *found);
    }
  }
  return base;
}

// The lists among `values`.
QVariantMap listsOf(const QVariantMap& values) {
  QVariantMap lists;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    if (isSettingsList(it.value())) lists.insert(it.key(), it.value());
  }
  return lists;
}

// Makes the folder that holds `filePath`; the reason when that fails.
QString makeParentFolder(const QString& filePath) {
  std::error_code error;
  std::filesystem::create_directories(QFile::encodeName(QFileInfo(filePath).absolutePath()).toStdString(), error);
  if (!error) return {};
  return QStringLiteral("cannot make its folder: %1").arg(QString::fromStdString(error.message()));
}
}  // namespace

QVariant UserDefaults::value(const QString& key) const {
  std::lock_guard lock(mutex_);
  return values_.value(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
  if (!value.isValid()) {
    // Called before the mutex is taken, since removeValue() locks it itself and std::mutex is not
    // recursive.
    removeValue(key);
    return;
  }
  std::lock_guard lock(mutex_);
  values_.insert(key, value);
  // Recorded even when the value is the same as before, so the next save writes it over another
  // process's value.
  changedKeys_.insert(key);
}

void UserDefaults::removeValue(const QString& key) {
  std::lock_guard lock(mutex_);
  values_.remove(key);
  changedKeys_.insert(key);
}

bool UserDefaults::contains(const QString& key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

QVariantMap UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  return values_;
}

// The mutex stays held through persist(), so an override must not call value(), setValue() or
// other methods that lock it. With no changed keys persist() still runs, which lets a file store
// take in what others saved.
bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  // What this store saves of each list becomes its baseline, whatever the
  // others' items the save takes in.
  QVariantMap savedLists;
  // These lists must be collected before persist(), which may replace values_ with the merged
  // result.
  for (const QString& key : changedKeys_) {
    const QVariant own = values_.value(key);
    if (isSettingsList(own)) savedLists.insert(key, own);
  }
  saveFailure_.reset();
  if (!persist(values_, changedKeys_, listBaselines_)) return false;
  for (const QString& key : changedKeys_) {
    if (savedLists.contains(key)) {
      listBaselines_.insert(key, savedLists.value(key));
    } else {
      // A key that was removed or now holds another kind loses its baseline, so old items cannot
      // affect a list stored there later.
      listBaselines_.remove(key);
    }
  }
  changedKeys_.clear();
  return true;
}

std::optional<UserDefaults::SaveFailure> UserDefaults::lastSaveFailure() const {
  std::lock_guard lock(mutex_);
  return saveFailure_;
}

// Discards pending changes: the loaded values count as already saved, and their lists become the
// baselines for later merges.
void UserDefaults::load(const QVariantMap& values) {
  std::lock_guard lock(mutex_);
  values_ = values;
  listBaselines_ = listsOf(values);
  changedKeys_.clear();
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  std::lock_guard lock(standardMutex);
  // Created under the lock, so two threads making the first call get the same store. After
  // setStandard() with a null pointer, the next call creates the file store again.
  if (!standardStore) standardStore = std::make_shared<JsonFileUserDefaults>(JsonFileUserDefaults::defaultFilePath());
  return standardStore;
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> store) {
  std::lock_guard lock(standardMutex);
  standardStore = std::move(store);
}

JsonFileUserDefaults::JsonFileUserDefaults(const QString& filePath) : filePath_(filePath) {
  const SettingsFileContents contents = readSettingsFile(filePath_);
  switch (contents.state) {
    case SettingsFileContents::State::Missing:
      break;
    case SettingsFileContents::State::Read:
      load(contents.values);
      break;
    case SettingsFileContents::State::Damaged:
      // A failed copy is not fatal here: the store starts empty, and the first save tries again
      // before it replaces the file.
      keepDamagedFileAside(contents.damagedBytes);
      break;
    case SettingsFileContents::State::Unreadable:
      qWarning("Cannot read the settings file %s: %s", qPrintable(filePath_), qPrintable(contents.error));
      break;
  }
}

// The file is replaced whole by a rename, so it is read without the lock.
QVariant JsonFileUserDefaults::storedValue(const QString& key) const {
  // Reads the disk and not values_, so changes not yet synchronised do not show.
  const SettingsFileContents contents = readSettingsFile(filePath_);
  if (contents.state != SettingsFileContents::State::Read) return {};
  return contents.values.value(key);
}

QString JsonFileUserDefaults::defaultFilePath() {
  const QString base = UserFolders::configHome();
  return base + "/" + BuildInfo::kAppName + "/" + BuildInfo::kBundleIdentifier + ".json";
}

bool JsonFileUserDefaults::persist(QVariantMap& values, const QSet<QString>& changedKeys,
                                   const QVariantMap& listBaselines) {
  QString failure;
  std::optional<QVariantMap> written = writeMerged(values, changedKeys, listBaselines, failure);
  reportSave(written.has_value(), failure);
  if (!written) {
    // synchronize() already holds the mutex, which is why this sets the failure without locking.
    noteSaveFailure({filePath_, failure, CheckedFileSave::tellsLackOfRoom(failure)});
    return false;
  }
  values = std::move(*written);
  return true;
}

std::optional<QVariantMap> JsonFileUserDefaults::writeMerged(const QVariantMap& values,
                                                             const QSet<QString>& changedKeys,
                                                             const QVariantMap& listBaselines, QString& failure) {
  // The folder comes first because the lock file is created in it too.
  failure = makeParentFolder(filePath_);
  if (!failure.isEmpty()) return std::nullopt;
  // The lock lives until this method returns, covering the read, the merge and the replacement;
  // released sooner, it would let another save slip in between and be overwritten. The std::min
  // keeps a lockWait_ shorter than kHeldLockRetry: 30 ms stays 30 ms, not 100.
  const FileLock lock(filePath_ + ".lock", lockHeldElsewhere_ ? std::min(lockWait_, kHeldLockRetry) : lockWait_);
  lockHeldElsewhere_ = lock.heldElsewhere();
  if (!lock.isHeld()) {
    failure = lock.error();
    return std::nullopt;
  }
  const SettingsFileContents contents = readSettingsFile(filePath_);
  if (contents.state == SettingsFileContents::State::Unreadable) {
    failure = QStringLiteral("cannot read it: %1").arg(contents.error);
    return std::nullopt;
  }
  // A damaged file is replaced only once a copy of it stands beside it;
  // why none could be made (a full disk, say) is why the save failed.
  if (contents.state == SettingsFileContents::State::Damaged) {
    const QString asideFailure = keepDamagedFileAside(contents.damagedBytes);
    if (!asideFailure.isEmpty()) {
      failure = QStringLiteral("it is damaged, and no copy of it could be kept aside: %1").arg(asideFailure);
      return std::nullopt;
    }
  }
  // With nothing readable on disk, this store's own values are the best base.
  const QVariantMap& base = contents.state == SettingsFileContents::State::Read ? contents.values : values;
  // When `base` is `values` itself, each list merges with itself and comes out unchanged. An empty
  // base would instead make the baseline items look removed by others and drop them.
  QVariantMap merged = withChanges(base, values, changedKeys, listBaselines);
  failure = replaceFile(QJsonDocument(JsonValueCodec::toJson(merged).toObject()).toJson(QJsonDocument::Indented));
  if (!failure.isEmpty()) return std::nullopt;
  return merged;
}

QString JsonFileUserDefaults::replaceFile(const QByteArray& contents) const {
  return CheckedFileSave::replaceFile(filePath_, contents);
}

// The damage read when the store opened is still there at its first save:
// the same bytes are reported and kept aside once. Each damage gets a copy
// of its own, the first free of "<file>.broken", "<file>.broken.2", ...
QString JsonFileUserDefaults::keepDamagedFileAside(const QByteArray& damagedBytes) {
  // The optional tells "nothing kept yet" from a kept copy of an empty file.
  if (damageKeptAside_ && *damageKeptAside_ == damagedBytes) return {};
  QString copy = filePath_ + ".broken";
  // exists() follows links and is false for a dangling one, hence the separate link test. With
  // ".broken" and ".broken.2" taken, the copy becomes ".broken.3".
  for (int number = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++number)
    copy = filePath_ + ".broken." + QString::number(number);
  const QString failure = CheckedFileSave::replaceFile(copy, damagedBytes);
  if (failure.isEmpty()) {
    qWarning("The settings file %s is damaged; keeping it as %s", qPrintable(filePath_), qPrintable(copy));
    // Set only once the copy stands, so a failed attempt is repeated at the next save.
    damageKeptAside_ = damagedBytes;
    return {};
  }
  // The same bytes failing again are not warned about twice, but the reason is still returned so
  // that the save fails.
  if (damageNotKept_ != damagedBytes) {
    qWarning("The settings file %s is damaged and cannot be kept as %s (%s); it is left as it is",
             qPrintable(filePath_), qPrintable(copy), qPrintable(failure));
  }
  damageNotKept_ = damagedBytes;
  return failure;
}

void JsonFileUserDefaults::reportSave(bool saved, const QString& failure) {
  if (!saved && !saveFailureReported_) {
    qWarning("Cannot save the settings file %s: %s", qPrintable(filePath_), qPrintable(failure));
  }
  // For the outcomes fail, fail, success, fail, the first and the fourth give a warning.
  saveFailureReported_ = !saved;
}

std::optional<qint64> UserDefaults::integerValue(const QString& key) const {
  const QVariant stored = value(key);
  switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return stored.toLongLong();
    case QMetaType::Double: {
      const double number = stored.toDouble();
      // Doubles hold every whole number exactly up to 2^53, about 9.007e15, and this limit stays
      // below that. So 3.0 gives 3, while 3.5, NaN and 1e16 give none.
      if (!std::isfinite(number) || number != std::trunc(number) || std::abs(number) > 9e15) return std::nullopt;
      return qint64(number);
    }
    default:
      // Nothing is converted: the string "5" and the boolean true both give none.
      return std::nullopt;
  }
}
