/*
 * Keeps settings in a map guarded by a mutex, and reads and writes them as one JSON file. The file
 * is read once, in the constructor; later changes stay in memory until synchronize hands the map
 * to persist. The process-wide store has a mutex of its own and is created by the first call of
 * standard, unless setStandard has put one there.
 */
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/BuildInfo.h"
#include "platform/JsonValueCodec.h"

namespace {
std::mutex standardMutex;
std::shared_ptr<UserDefaults> standardStore;
}  // namespace

QVariant UserDefaults::value(const QString& key) const {
  std::lock_guard lock(mutex_);
  return values_.value(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
  // Storing an invalid value removes the key. This comes before the lock because removeValue takes
  // the same non-recursive mutex.
  if (!value.isValid()) {
    removeValue(key);
    return;
  }
  std::lock_guard lock(mutex_);
  values_.insert(key, value);
}

void UserDefaults::removeValue(const QString& key) {
  std::lock_guard lock(mutex_);
  values_.remove(key);
}

bool UserDefaults::contains(const QString& key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

QVariantMap UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  return values_;
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  // The lock is held through the write, so no value changes while persist reads the map by
  // reference.
  return persist(values_);
}

void UserDefaults::load(const QVariantMap& values) {
  std::lock_guard lock(mutex_);
  values_ = values;
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  std::lock_guard lock(standardMutex);
  // A null pointer given to setStandard also leads here: the next call builds the file store
  // again.
  if (!standardStore) standardStore = std::make_shared<JsonFileUserDefaults>(JsonFileUserDefaults::defaultFilePath());
  return standardStore;
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> store) {
  std::lock_guard lock(standardMutex);
  standardStore = std::move(store);
}

JsonFileUserDefaults::JsonFileUserDefaults(const QString& filePath) : filePath_(filePath) {
  QFile file(filePath_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Cannot read the settings file %s", qPrintable(filePath_));
    return;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    qWarning("The settings file %s is damaged; keeping it as %s.broken", qPrintable(filePath_), qPrintable(filePath_));
    // QFile::copy does not overwrite, so an older ".broken" has to go first. The damaged file also
    // stays in place until a later persist replaces it.
    QFile::remove(filePath_ + ".broken");
    QFile::copy(filePath_, filePath_ + ".broken");
    return;
  }
  load(JsonValueCodec::toVariant(document.object()).toMap());
}

QString JsonFileUserDefaults::defaultFilePath() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return base + "/" + BuildInfo::kAppName + "/" + BuildInfo::kBundleIdentifier + ".json";
}

bool JsonFileUserDefaults::persist(const QVariantMap& values) {
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QJsonObject object = JsonValueCodec::toJson(values).toObject();
  file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
  // The new text replaces the old file only here; after a failed write, commit returns false and
  // the old file stays as it was.
  return file.commit();
}
