#include "settings/SettingsListMerge.h"
#include "settings/UserDefaults.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "FilledFileSystem.h"
#include "QtMessages.h"
#include "ScratchMount.h"
#include "StoppedLockHolder.h"
#include "TempDir.h"

namespace {

TEST(JsonFileUserDefaults, KeepsEveryKindOfValueAcrossReopening) {
  TempDir dir;
  const QString path = dir.qpath() + "/config/settings.json";
  const QDateTime when = QDateTime::fromString("2026-12-14T08:00:00.123Z", Qt::ISODateWithMs);
  {
    JsonFileUserDefaults store(path);
    store.setValue("bool", true);
    store.setValue("big", QVariant::fromValue<qulonglong>(9007199254740993ULL));
    store.setValue("negative", QVariant::fromValue<qint64>(-5));
    store.setValue("double", 2.5);
    store.setValue("string", "YES");
    store.setValue("bytes", QByteArray("\x00\xff\x10", 3));
    store.setValue("date", when);
    store.setValue("list", QVariantList{"/home/a", 3, false});
    store.setValue("map", QVariantMap{{"inner", QVariantList{1, 2}}});
    ASSERT_TRUE(store.synchronize());
  }
  JsonFileUserDefaults reopened(path);
  EXPECT_EQ(reopened.value("bool").typeId(), QMetaType::Bool);
  EXPECT_TRUE(reopened.value("bool").toBool());
  EXPECT_EQ(reopened.value("big").toULongLong(), 9007199254740993ULL);
  EXPECT_EQ(reopened.value("negative").toLongLong(), -5);
  EXPECT_EQ(reopened.value("double").typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(reopened.value("double").toDouble(), 2.5);
  EXPECT_EQ(reopened.value("string").typeId(), QMetaType::QString);
  EXPECT_EQ(reopened.value("bytes").toByteArray(), QByteArray("\x00\xff\x10", 3));
  EXPECT_EQ(reopened.value("date").toDateTime(), when);
  EXPECT_EQ(reopened.value("list").toList().at(0).toString(), "/home/a");
  EXPECT_EQ(reopened.value("list").toList().at(2).typeId(), QMetaType::Bool);
  EXPECT_EQ(reopened.value("map").toMap().value("inner").toList().size(), 2);
}

QByteArray settingsFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The damage is reported once, when the store opens, not again by the save
// that replaces it; a new damage after that is reported again.
TEST(JsonFileUserDefaults, DamagedFileReadsEmptyAndIsKeptAsideAndReportedOnce) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  dir.writeFile("settings.json", 10, '{');
  std::optional<JsonFileUserDefaults> store;
  const auto damageReports = [](const QStringList& messages) { return messages.filter("is damaged").size(); };
  const QStringList opening = qtMessagesDuring([&] { store.emplace(path); });
  EXPECT_EQ(damageReports(opening), 1) << opening.join('\n').toStdString();
  EXPECT_TRUE(store->dictionaryRepresentation().isEmpty());
  EXPECT_TRUE(QFile::exists(path + ".broken"));
  store->setValue("PlaySound", false);
  const QStringList saving = qtMessagesDuring([&] { EXPECT_TRUE(store->synchronize()); });
  EXPECT_EQ(damageReports(saving), 0) << saving.join('\n').toStdString();
  EXPECT_FALSE(JsonFileUserDefaults(path).value("PlaySound").toBool());

  dir.writeFile("settings.json", 3, '[');
  store->setValue("PlaySound", true);
  const QStringList again = qtMessagesDuring([&] { EXPECT_TRUE(store->synchronize()); });
  EXPECT_EQ(damageReports(again), 1) << again.join('\n').toStdString();
  // Each damage has a copy of its own: the first is not replaced.
  EXPECT_EQ(settingsFileBytes(path + ".broken"), QByteArray(10, '{'));
  EXPECT_EQ(settingsFileBytes(path + ".broken.2"), QByteArray(3, '['));
}

TEST(JsonFileUserDefaults, RemovedKeyIsGoneAfterSynchronising) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  JsonFileUserDefaults store(path);
  store.setValue("FFolders", QVariantList{"/tmp"});
  store.synchronize();
  store.removeValue("FFolders");
  store.synchronize();
  EXPECT_FALSE(JsonFileUserDefaults(path).contains("FFolders"));
}

TEST(JsonFileUserDefaults, TwoStoresOnOneFileKeepEachOthersChanges) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  {
    JsonFileUserDefaults seed(path);
    seed.setValue("Shared", 1);
    seed.setValue("Gone", true);
    ASSERT_TRUE(seed.synchronize());
  }
  JsonFileUserDefaults first(path);
  JsonFileUserDefaults second(path);
  first.setValue("FirstRecents", QVariantList{"/home/a"});
  second.setValue("SecondRecents", QVariantList{"/home/b"});
  second.removeValue("Gone");
  second.setValue("Shared", 2);
  ASSERT_TRUE(first.synchronize());
  ASSERT_TRUE(second.synchronize());
  // A save with nothing of its own to write still takes in the others' changes.
  ASSERT_TRUE(first.synchronize());

  for (const QVariantMap& values : {JsonFileUserDefaults(path).dictionaryRepresentation(),
                                    first.dictionaryRepresentation(), second.dictionaryRepresentation()}) {
    EXPECT_EQ(values.value("FirstRecents").toList(), QVariantList{"/home/a"});
    EXPECT_EQ(values.value("SecondRecents").toList(), QVariantList{"/home/b"});
    EXPECT_EQ(values.value("Shared").toInt(), 2);
    EXPECT_FALSE(values.contains("Gone"));
  }
}

TEST(JsonFileUserDefaults, TwoStoresOnOneListKeepEachOthersItems) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  {
    JsonFileUserDefaults seed(path);
    seed.setValue("Recents", QVariantList{"/x", "/y", "/z"});
    ASSERT_TRUE(seed.synchronize());
  }
  // Two instances start from the same list; each scans a folder of its own,
  // and the second one also drops "/z".
  JsonFileUserDefaults first(path);
  JsonFileUserDefaults second(path);
  second.setValue("Recents", QVariantList{"/b", "/x", "/y"});
  first.setValue("Recents", QVariantList{"/a", "/x", "/y", "/z"});
  ASSERT_TRUE(second.synchronize());
  ASSERT_TRUE(first.synchronize());
  const QVariantList both{"/b", "/a", "/x", "/y"};
  EXPECT_EQ(JsonFileUserDefaults(path).value("Recents").toList(), both);
  EXPECT_EQ(first.value("Recents").toList(), both) << "the in-memory copy takes the others' items too";

  // A later save of the first store, from its own list, still leaves the
  // second's folder alone and drops only what the first dropped.
  first.setValue("Recents", QVariantList{"/a", "/y"});
  ASSERT_TRUE(first.synchronize());
  EXPECT_EQ(JsonFileUserDefaults(path).value("Recents").toList(), (QVariantList{"/b", "/a", "/y"}));
}

TEST(JsonFileUserDefaults, AListNewToThisStoreKeepsWhatTheOthersSavedMeanwhile) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  JsonFileUserDefaults first(path);
  JsonFileUserDefaults second(path);
  second.setValue("FFolders", QVariantList{"/home", "/data"});
  ASSERT_TRUE(second.synchronize());
  first.setValue("FFolders", QVariantList{"/home", "/downloads"});
  ASSERT_TRUE(first.synchronize());
  EXPECT_EQ(JsonFileUserDefaults(path).value("FFolders").toList(), (QVariantList{"/home", "/data", "/downloads"}));
  // A whole list removed stays removed, and a value that is no list is
  // replaced as a whole.
  first.removeValue("FFolders");
  first.setValue("Shared", QVariantList{"1", "2"});
  second.setValue("Shared", 7);
  ASSERT_TRUE(second.synchronize());
  ASSERT_TRUE(first.synchronize());
  const JsonFileUserDefaults reread(path);
  EXPECT_FALSE(reread.contains("FFolders"));
  EXPECT_EQ(reread.value("Shared").toList(), (QVariantList{"1", "2"}));
}

TEST(SettingsListMerge, KeepsEachSidesAdditionsAndRemovals) {
  struct Case {
    const char* what;
    QVariantList baseline, mine, theirs, merged;
  };
  const Case cases[] = {
      {"both added at the front", {"x", "y"}, {"a", "x", "y"}, {"b", "x", "y"}, {"b", "a", "x", "y"}},
      {"I removed, they added after", {"x", "y"}, {"y"}, {"x", "y", "c"}, {"y", "c"}},
      {"they removed", {"x", "y"}, {"a", "x", "y"}, {"x"}, {"a", "x"}},
      {"my order wins for shared items", {"x", "y"}, {"y", "x"}, {"x", "y"}, {"y", "x"}},
      {"no baseline", {}, {"a"}, {"b", "c"}, {"b", "c", "a"}},
      {"both added the same item", {"x"}, {"n", "x"}, {"n", "x"}, {"n", "x"}},
      {"they added in the middle", {"x", "y"}, {"x", "y"}, {"x", "m", "y"}, {"x", "m", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingsListMerge::merged(c.baseline, c.mine, c.theirs), c.merged);
  }
}

// The merge as it was first written, item by item with a search of the
// lists for each: what the merge must still give, whatever way it takes.
QVariantList mergedByScanning(const QVariantList& baseline, const QVariantList& mine, const QVariantList& theirs) {
  QVariantList result;
  for (const QVariant& item : mine) {
    if (!baseline.contains(item) || theirs.contains(item)) result.append(item);
  }
  for (qsizetype index = 0; index < theirs.size(); ++index) {
    const QVariant& item = theirs[index];
    if (baseline.contains(item) || result.contains(item)) continue;
    qsizetype place = 0;
    for (qsizetype before = index - 1; before >= 0; --before) {
      const qsizetype found = result.indexOf(theirs[before]);
      if (found >= 0) {
        place = found + 1;
        break;
      }
    }
    result.insert(place, item);
  }
  return result;
}

TEST(SettingsListMerge, GivesWhatAMergeByScanningGives) {
  struct Case {
    const char* what;
    QVariantList baseline, mine, theirs;
  };
  const QVariant bytes = QByteArray("/data");
  const Case cases[] = {
      {"all empty", {}, {}, {}},
      {"only theirs", {}, {}, {"a", "b", "c"}},
      {"they added before and after a run of removed items", {"x", "r1", "r2", "y"}, {"x", "y"}, {"n", "x", "r1", "m", "r2", "y", "z"}},
      {"repeated items in both", {"x"}, {"a", "x", "a"}, {"b", "x", "b", "c", "x", "d"}},
      {"an added item follows a repeated anchor's first place", {"x", "y"}, {"x", "y", "x"}, {"y", "x", "p", "y", "q"}},
      {"numbers of two kinds compare as numbers", {1, 2}, {2, 3.0}, {qlonglong(1), 2.0, 4}},
      {"bytes and text of the same letters are two items", {bytes}, {"/data", bytes}, {bytes, QString("/data"), "/new"}},
      {"lists and maps as items", {QVariantList{1, "a"}}, {QVariantMap{{"k", 1}}}, {QVariantList{1, "a"}, QVariantMap{{"k", 1.0}}, QVariantList{2}}},
      {"they put everything first", {"x", "y"}, {"x", "y", "z"}, {"a", "b", "c", "x", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingsListMerge::merged(c.baseline, c.mine, c.theirs), mergedByScanning(c.baseline, c.mine, c.theirs));
  }
  // Lists drawn from a small alphabet, so that every overlap and repetition
  // occurs.
  std::mt19937 random(73);
  const auto draw = [&random] {
    QVariantList list;
    for (int length = int(random() % 9); length > 0; --length) list.append(QString(QChar('a' + int(random() % 6))));
    return list;
  };
  for (int round = 0; round < 3000; ++round) {
    const QVariantList baseline = draw(), mine = draw(), theirs = draw();
    ASSERT_EQ(SettingsListMerge::merged(baseline, mine, theirs), mergedByScanning(baseline, mine, theirs))
        << QJsonDocument::fromVariant(QVariantList{baseline, mine, theirs}).toJson(QJsonDocument::Compact).constData();
  }
}

TEST(JsonFileUserDefaults, EveryKeyOfManySimultaneousWritersSurvives) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  constexpr int kWriters = 6;
  constexpr int kKeysEach = 15;
  std::vector<std::unique_ptr<JsonFileUserDefaults>> stores;
  for (int writer = 0; writer < kWriters; ++writer) stores.push_back(std::make_unique<JsonFileUserDefaults>(path));
  std::vector<std::thread> threads;
  for (int writer = 0; writer < kWriters; ++writer) {
    threads.emplace_back([&store = *stores[writer], writer] {
      for (int key = 0; key < kKeysEach; ++key) {
        store.setValue(QStringLiteral("w%1k%2").arg(writer).arg(key), writer * 100 + key);
        store.synchronize();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  const QVariantMap saved = JsonFileUserDefaults(path).dictionaryRepresentation();
  EXPECT_EQ(saved.size(), kWriters * kKeysEach);
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int key = 0; key < kKeysEach; ++key) {
      EXPECT_EQ(saved.value(QStringLiteral("w%1k%2").arg(writer).arg(key)).toInt(), writer * 100 + key);
    }
  }
}

// Removes whatever is at `relative` inside the folder.
void clear(const TempDir& dir, const std::string& relative) {
  const QString path = QString::fromStdString(dir.file(relative));
  QFile::remove(path);
  QDir(path).removeRecursively();
}

// A save that cannot happen says why, once, until a save works again.
TEST(JsonFileUserDefaults, FailedSaveWarnsOnceWithTheReason) {
  struct Case {
    const char* name;
    std::string blocked;  // what stands in the way of the save
    bool blockedByFolder;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"settings path is a folder", "home/settings.json", true, "directory"},
      {"lock file cannot be opened", "home/settings.json.lock", true, "Is a directory"},
      {"its folder is a file", "home", false, "Not a directory"},
  };
  for (const Case& broken : cases) {
    SCOPED_TRACE(broken.name);
    TempDir dir;
    const QString path = dir.qpath() + "/home/settings.json";
    const auto block = [&] {
      clear(dir, broken.blocked);
      broken.blockedByFolder ? dir.makeDir(broken.blocked) : dir.writeFile(broken.blocked, 1);
    };
    block();
    JsonFileUserDefaults store(path);
    const QStringList failing = qtMessagesDuring([&] {
      store.setValue("PlaySound", false);
      EXPECT_FALSE(store.synchronize());
      EXPECT_FALSE(store.synchronize());
    });
    ASSERT_EQ(failing.size(), 1) << failing.join("\n").toStdString();
    EXPECT_TRUE(failing.at(0).contains(path));
    EXPECT_TRUE(failing.at(0).contains(broken.reason, Qt::CaseInsensitive)) << failing.at(0).toStdString();

    clear(dir, broken.blocked);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(JsonFileUserDefaults(path).value("PlaySound").toBool());
    block();
    const QStringList again = qtMessagesDuring([&] { EXPECT_FALSE(store.synchronize()); });
    EXPECT_EQ(again.size(), 1) << "a failure after a success warns again";
  }
}

std::set<std::string> settingsFolderNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A save that does not reach the disk whole fails with the reason and
// leaves the previous file as it was, byte for byte, with nothing beside
// it: a change small enough to wait in a write buffer with not one block
// free, and a file larger than the little room left. Once there is room
// again, the change is saved.
TEST(JsonFileUserDefaults, ASaveOnAFullDiskFailsAndKeepsThePreviousFile) {
  struct Case {
    const char* what;
    long room;  // bytes left free
    qsizetype noteLength;  // of a text the change adds
  };
  const Case cases[] = {
      {"not one block free", 0, 10},
      {"room for part of the file", 8192, 64 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ScratchMount disk(dir.path(), "1m");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const QString path = QString::fromStdString(disk.path()) + "/Trevant/settings.json";
    JsonFileUserDefaults store(path);
    store.setValue("PlaySound", false);
    store.setValue("FFolders", QVariantList{"/home/a", "/home/b"});
    ASSERT_TRUE(store.synchronize());
    const QByteArray before = settingsFileBytes(path);
    FilledFileSystem full(disk.path());
    if (c.room) full.leaveRoom(c.room);

    store.setValue("PlaySound", true);
    store.setValue("Note", QString(c.noteLength, 'n'));
    const QStringList warnings = qtMessagesDuring([&] { EXPECT_FALSE(store.synchronize()); });
    EXPECT_EQ(settingsFileBytes(path), before);
    EXPECT_EQ(settingsFolderNames(disk.path() + "/Trevant"),
              (std::set<std::string>{"settings.json", "settings.json.lock"}));
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.at(0).contains("No space left on device")) << warnings.at(0).toStdString();
    EXPECT_FALSE(JsonFileUserDefaults(path).value("PlaySound").toBool());

    full.empty();
    EXPECT_TRUE(store.synchronize());
    const JsonFileUserDefaults reopened(path);
    EXPECT_TRUE(reopened.value("PlaySound").toBool());
    EXPECT_EQ(reopened.value("Note").toString().size(), c.noteLength);
    EXPECT_EQ(reopened.value("FFolders").toList().size(), 2);
  }
}

// A damaged file is replaced only once a copy of it stands beside it: with
// room for the new settings but not for the copy, the save fails, says why
// and leaves the damaged file as it was; the store does not claim a copy it
// could not make. Once there is room, the copy is made and the save works.
TEST(JsonFileUserDefaults, ADamagedFileStaysUntilItsCopyIsMade) {
  TempDir dir;
  ScratchMount disk(dir.path(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const QString path = QString::fromStdString(disk.path()) + "/settings.json";
  const QByteArray damaged(64 * 1024, '{');
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(damaged), damaged.size());
  }
  std::optional<FilledFileSystem> full(std::in_place, disk.path());
  full->leaveRoom(8192);
  std::optional<JsonFileUserDefaults> store;
  const QStringList opening = qtMessagesDuring([&] { store.emplace(path); });
  ASSERT_EQ(opening.size(), 1) << opening.join('\n').toStdString();
  EXPECT_FALSE(opening.at(0).contains("keeping it")) << opening.at(0).toStdString();
  EXPECT_TRUE(opening.at(0).contains("No space left on device")) << opening.at(0).toStdString();
  store->setValue("PlaySound", false);
  const QStringList saving = qtMessagesDuring([&] { EXPECT_FALSE(store->synchronize()); });
  EXPECT_EQ(settingsFileBytes(path), damaged);
  EXPECT_EQ(settingsFolderNames(disk.path()),
            (std::set<std::string>{"settings.json", "settings.json.lock", std::filesystem::path(full->fillerPath()).filename().string()}));
  ASSERT_TRUE(store->lastSaveFailure());
  EXPECT_EQ(store->lastSaveFailure()->file, path);
  EXPECT_TRUE(store->lastSaveFailure()->reason.contains("damaged")) << store->lastSaveFailure()->reason.toStdString();

  full.reset();
  ASSERT_TRUE(store->synchronize());
  EXPECT_EQ(settingsFileBytes(path + ".broken"), damaged);
  EXPECT_FALSE(JsonFileUserDefaults(path).value("PlaySound").toBool());
}

// A save waits for another process's lock only so long: one holder that
// was stopped does not stall the others. The save fails naming the lock,
// and works once the lock is free.
TEST(JsonFileUserDefaults, ASaveGivesUpOnALockHeldTooLongAndNamesIt) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  StoppedLockHolder holder(QFile::encodeName(path + ".lock").toStdString());
  ASSERT_TRUE(holder.holds());
  const auto release = [&holder] { holder.release(); };

  JsonFileUserDefaults store(path);
  store.setLockWait(std::chrono::milliseconds(300));
  store.setValue("PlaySound", false);
  std::promise<bool> saved;
  std::future<bool> result = saved.get_future();
  QStringList warnings;
  std::thread saving([&] { warnings = qtMessagesDuring([&] { saved.set_value(store.synchronize()); }); });
  const bool gaveUp = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  release();
  saving.join();
  ASSERT_TRUE(gaveUp) << "the save waited on for the lock";
  EXPECT_FALSE(result.get());
  ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
  EXPECT_TRUE(warnings.at(0).contains(path + ".lock")) << warnings.at(0).toStdString();
  ASSERT_TRUE(store.lastSaveFailure());
  EXPECT_TRUE(store.lastSaveFailure()->reason.contains(path + ".lock"));
  EXPECT_FALSE(store.lastSaveFailure()->lackOfRoom);

  EXPECT_TRUE(store.synchronize());
  EXPECT_FALSE(store.lastSaveFailure());
  EXPECT_FALSE(JsonFileUserDefaults(path).value("PlaySound").toBool());
}

namespace {

// Synchronises `store` on a thread of its own: its answer, or none when it
// had not answered within ten seconds (it then still waits for a lock).
std::optional<bool> synchronizeWithinTenSeconds(UserDefaults& store, std::thread& saving) {
  auto saved = std::make_shared<std::promise<bool>>();
  std::future<bool> result = saved->get_future();
  saving = std::thread([&store, saved] { saved->set_value(store.synchronize()); });
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return std::nullopt;
  return result.get();
}

}  // namespace

// A holder that hangs with the lock costs one whole wait, not one per save:
// once a save gave up on it, the saves that follow only try the lock, and
// fail at once naming it, until one takes it; from then on a save waits
// for a lock the whole wait again.
TEST(JsonFileUserDefaults, ASaveAfterOneThatGaveUpOnAHeldLockOnlyTriesIt) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  const std::string lockPath = QFile::encodeName(path + ".lock").toStdString();
  std::optional<StoppedLockHolder> holder(std::in_place, lockPath);
  ASSERT_TRUE(holder->holds());
  JsonFileUserDefaults store(path);
  store.setLockWait(std::chrono::milliseconds(300));
  store.setValue("PlaySound", false);
  qtMessagesDuring([&] { EXPECT_FALSE(store.synchronize()); });

  store.setLockWait(std::chrono::hours(1));
  std::thread saving;
  const std::optional<bool> tried = synchronizeWithinTenSeconds(store, saving);
  if (!tried) holder->release();
  saving.join();
  ASSERT_TRUE(tried) << "the save waited for the held lock again";
  EXPECT_FALSE(*tried);
  ASSERT_TRUE(store.lastSaveFailure());
  EXPECT_TRUE(store.lastSaveFailure()->reason.contains(path + ".lock")) << store.lastSaveFailure()->reason.toStdString();

  holder.reset();
  EXPECT_TRUE(store.synchronize());
  // A lock held a moment is waited for again.
  holder.emplace(lockPath);
  ASSERT_TRUE(holder->holds());
  std::thread releasing([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    holder->release();
  });
  store.setValue("PlaySound", true);
  const bool saved = store.synchronize();
  releasing.join();
  EXPECT_TRUE(saved);
  EXPECT_TRUE(JsonFileUserDefaults(path).value("PlaySound").toBool());
}

TEST(UserDefaults, StandardStoreCanBeReplacedForTests) {
  auto memory = std::make_shared<MemoryUserDefaults>();
  auto previous = UserDefaults::standard();
  UserDefaults::setStandard(memory);
  EXPECT_EQ(UserDefaults::standard().get(), memory.get());
  UserDefaults::standard()->setValue("x", 1);
  UserDefaults::standard()->synchronize();
  EXPECT_EQ(memory->synchronizeCount(), 1);
  UserDefaults::setStandard(previous);
}

}  // namespace

TEST(UserDefaults, AWholeNumberIsReadOnlyFromANumberWithoutAFraction) {
  MemoryUserDefaults store;
  const std::pair<QVariant, std::optional<qint64>> cases[] = {
      {QVariant(42), 42},
      {QVariant(qint64(1797331094)), 1797331094},
      {QVariant(7.0), 7},
      {QVariant(7.5), std::nullopt},
      {QVariant(std::numeric_limits<double>::infinity()), std::nullopt},
      {QVariant(1e300), std::nullopt},
      {QVariant(QStringLiteral("42")), std::nullopt},
      {QVariant(true), std::nullopt},
      {QVariant(), std::nullopt},
  };
  for (const auto& [stored, expected] : cases) {
    store.removeValue(QStringLiteral("key"));
    if (stored.isValid()) store.setValue(QStringLiteral("key"), stored);
    EXPECT_EQ(store.integerValue(QStringLiteral("key")), expected) << stored.toString().toStdString();
  }
}
