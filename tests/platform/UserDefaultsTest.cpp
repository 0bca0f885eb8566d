/*
 * Checks that settings written to a JSON file come back with their types, that a damaged file does
 * not stop the store from working, and that removed keys leave the file. Results are mostly read
 * through a second store on the same path, so they come from disk and not from memory. The last
 * test swaps the process-wide standard store.
 */
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

TEST(JsonFileUserDefaults, KeepsEveryKindOfValueAcrossReopening) {
  TempDir dir;
  const QString path = dir.qpath() + "/config/settings.json";
  const QDateTime when = QDateTime::fromString("2026-12-14T08:00:00.123Z", Qt::ISODateWithMs);
  {
    JsonFileUserDefaults store(path);
    store.setValue("bool", true);
    // This is 2^53 + 1, which a double cannot hold: a plain JSON number read as a double would
    // come back as 9007199254740992.
    store.setValue("big", QVariant::fromValue<qulonglong>(9007199254740993ULL));
    store.setValue("negative", QVariant::fromValue<qint64>(-5));
    store.setValue("double", 2.5);
    // Must stay a string and not turn into a boolean.
    store.setValue("string", "YES");
    // The length is given because the first byte is zero and would otherwise end the array at
    // once.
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

TEST(JsonFileUserDefaults, DamagedFileReadsEmptyAndIsKeptAside) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  // Opening braces alone are no valid JSON, so parsing fails.
  dir.writeFile("settings.json", 10, '{');
  JsonFileUserDefaults store(path);
  EXPECT_TRUE(store.dictionaryRepresentation().isEmpty());
  EXPECT_TRUE(QFile::exists(path + ".broken"));
  store.setValue("PlaySound", false);
  EXPECT_TRUE(store.synchronize());
  EXPECT_FALSE(JsonFileUserDefaults(path).value("PlaySound").toBool());
}

TEST(JsonFileUserDefaults, RemovedKeyIsGoneAfterSynchronising) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  JsonFileUserDefaults store(path);
  store.setValue("FFolders", QVariantList{"/tmp"});
  // Puts the key into the file first, so that the second write has to take it out again.
  store.synchronize();
  store.removeValue("FFolders");
  store.synchronize();
  EXPECT_FALSE(JsonFileUserDefaults(path).contains("FFolders"));
}

TEST(UserDefaults, StandardStoreCanBeReplacedForTests) {
  auto memory = std::make_shared<MemoryUserDefaults>();
  // The standard store is shared by the whole process, so the previous one is kept and put back at
  // the end for later tests.
  auto previous = UserDefaults::standard();
  UserDefaults::setStandard(memory);
  EXPECT_EQ(UserDefaults::standard().get(), memory.get());
  UserDefaults::standard()->setValue("x", 1);
  UserDefaults::standard()->synchronize();
  EXPECT_EQ(memory->synchronizeCount(), 1);
  UserDefaults::setStandard(previous);
}

}  // namespace
