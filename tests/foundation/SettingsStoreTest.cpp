#include <gtest/gtest.h>
#include <QVariant>
#include <limits>
#include <memory>

#include "TempDir.h"
#include "foundation/CachedDefaultsValue.h"
#include "foundation/RateDialog.h"
#include "settings/UserDefaults.h"

namespace {

// Every test starts from an empty in-memory store and fresh cached settings.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { useStore(std::make_shared<MemoryUserDefaults>()); }
  void TearDown() override { useStore(std::make_shared<MemoryUserDefaults>()); }

  void useStore(std::shared_ptr<MemoryUserDefaults> store) {
    store_ = store;
    UserDefaults::setStandard(std::move(store));
    RateDialog::resetCachedValuesForTesting();
  }

  std::shared_ptr<MemoryUserDefaults> store_;
};

struct GeneralSetting {
  const char* key;
  bool defaultValue;
  bool (*get)();
  void (*set)(bool);
  CachedDefaultsValue& (*cached)();
};

const GeneralSetting kGeneralSettings[] = {
    {"PlaySound", true, RateDialog::playSoundBySelection, RateDialog::setPlaySoundBySelection,
     RateDialog::cachedPlaySoundBySelection},
    {"PlayFinishSound", true, RateDialog::playSoundOnTheFinishOfScanning,
     RateDialog::setPlaySoundOnTheFinishOfScanning, RateDialog::cachedPlaySoundOnTheFinishOfScanning},
    {"ShowHint", true, RateDialog::showHintForSelectedItem, RateDialog::setShowHintForSelectedItem,
     RateDialog::cachedShowHintForSelectedItem},
    {"ForceShowHint", false, RateDialog::showRegularHint, RateDialog::setShowRegularHint,
     RateDialog::cachedShowRegularHint},
    {"SuppressSomeFoldersNotScannedAlert", false, RateDialog::suppressSomeFoldersNotScannedAlert,
     RateDialog::setSuppressSomeFoldersNotScannedAlert, RateDialog::cachedSuppressSomeFoldersNotScannedAlert},
    {"ShowCleanPergeableSpaceAlert", true, RateDialog::showCleanPergeableSpaceAlert,
     RateDialog::setShowCleanPergeableSpaceAlert, RateDialog::cachedShowCleanPergeableSpaceAlert},
    {"AllowRemovingHiddenFiles", false, RateDialog::allowRemovingHiddenFiles, RateDialog::setAllowRemovingHiddenFiles,
     RateDialog::cachedAllowRemovingHiddenFiles},
    {"NeedShowNewsAutomatically", true, RateDialog::isNeedShowNewsAutomatically,
     RateDialog::setIsNeedShowNewsAutomatically, RateDialog::needShowNewsAutomatically},
};

TEST_F(SettingsStoreTest, GeneralSettingsReadTheirDefaultsFromAnEmptyStoreWithoutWriting) {
  for (const GeneralSetting& setting : kGeneralSettings) {
    SCOPED_TRACE(setting.key);
    EXPECT_EQ(setting.get(), setting.defaultValue);
    EXPECT_EQ(setting.cached().key(), setting.key);
    EXPECT_EQ(setting.cached().defaultValue(), QVariant(setting.defaultValue));
    EXPECT_EQ(&setting.cached(), &setting.cached()) << "one process-wide value per setting";
  }
  EXPECT_TRUE(store_->dictionaryRepresentation().isEmpty());
  EXPECT_EQ(store_->synchronizeCount(), 0);
}

TEST_F(SettingsStoreTest, EverySetterWritesABooleanAndSynchronisesBeforeReturning) {
  for (const GeneralSetting& setting : kGeneralSettings) {
    SCOPED_TRACE(setting.key);
    const int before = store_->synchronizeCount();
    setting.set(!setting.defaultValue);
    EXPECT_EQ(store_->synchronizeCount(), before + 1);
    const QVariant stored = store_->value(setting.key);
    EXPECT_EQ(stored.typeId(), QMetaType::Bool);
    EXPECT_EQ(stored.toBool(), !setting.defaultValue);
    EXPECT_EQ(setting.get(), !setting.defaultValue);

    // Setting the same value again still writes and synchronises.
    setting.set(!setting.defaultValue);
    EXPECT_EQ(store_->synchronizeCount(), before + 2);
  }
}

TEST_F(SettingsStoreTest, StoredValueIsReadOnceAndLaterStoreChangesAreNotSeen) {
  for (const GeneralSetting& setting : kGeneralSettings) {
    SCOPED_TRACE(setting.key);
    ASSERT_EQ(setting.get(), setting.defaultValue);
    store_->setValue(setting.key, !setting.defaultValue);  // another writer, behind the cache's back
    EXPECT_EQ(setting.get(), setting.defaultValue);
  }
  // A new process (fresh caches) reads what the store holds now.
  RateDialog::resetCachedValuesForTesting();
  for (const GeneralSetting& setting : kGeneralSettings) {
    SCOPED_TRACE(setting.key);
    EXPECT_EQ(setting.get(), !setting.defaultValue);
  }
}

// Settings read from the store on every call: true when absent, the stored
// Bool afterwards, and a change made by another writer is seen at once.
TEST_F(SettingsStoreTest, UncachedSettingsReadTheStoreEachTime) {
  struct UncachedSetting {
    const char* key;
    bool (*get)();
    void (*set)(bool);
  };
  const UncachedSetting settings[] = {
      {"isNeedToAttachProfileReport", RateDialog::isNeedToAttachProfileReport,
       RateDialog::setIsNeedToAttachProfileReport},
      {"isShowMusicConfirmRemoveDialog", RateDialog::isNeedShowMusicConfirmRemoveDialog,
       RateDialog::setIsNeedShowMusicConfirmRemoveDialog},
      {"a_sendAnonymousData", RateDialog::sendAnonymousData, RateDialog::setSendAnonymousData},
  };
  for (const UncachedSetting& setting : settings) {
    SCOPED_TRACE(setting.key);
    EXPECT_TRUE(setting.get());
    EXPECT_FALSE(store_->dictionaryRepresentation().contains(setting.key)) << "reading writes nothing";
    const int before = store_->synchronizeCount();
    setting.set(false);
    EXPECT_EQ(store_->synchronizeCount(), before + 1);
    EXPECT_EQ(store_->value(setting.key), QVariant(false));
    EXPECT_FALSE(setting.get());
    store_->setValue(setting.key, true);
    EXPECT_TRUE(setting.get());
    store_->setValue(setting.key, QStringLiteral("NO"));
    EXPECT_TRUE(setting.get()) << "a value of another kind reads as the default";
  }
}

TEST_F(SettingsStoreTest, StoredValueOfAnotherKindFallsBackToTheDefault) {
  struct Case {
    const char* name;
    QVariant stored;
    // What "PlaySound" (default true) and "ForceShowHint" (default false) read.
    bool playSound;
    bool forceShowHint;
  };
  const Case cases[] = {
      {"string YES", QVariant(QStringLiteral("YES")), true, false},
      {"string NO", QVariant(QStringLiteral("NO")), true, false},
      {"string 0", QVariant(QStringLiteral("0")), true, false},
      {"list", QVariant(QVariantList{false}), true, false},
      {"map", QVariant(QVariantMap{{"x", false}}), true, false},
      {"bytes", QVariant(QByteArray("\x00", 1)), true, false},
      {"boolean false", QVariant(false), false, false},
      {"boolean true", QVariant(true), true, true},
      {"integer zero", QVariant::fromValue<qint64>(0), false, false},
      {"integer five", QVariant::fromValue<qint64>(5), true, true},
      {"double zero", QVariant(0.0), false, false},
      {"double half", QVariant(0.5), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useStore(std::make_shared<MemoryUserDefaults>(QVariantMap{{"PlaySound", c.stored}, {"ForceShowHint", c.stored}}));
    EXPECT_EQ(RateDialog::playSoundBySelection(), c.playSound);
    EXPECT_EQ(RateDialog::showRegularHint(), c.forceShowHint);
    EXPECT_EQ(store_->value("PlaySound"), c.stored) << "reading leaves the stored value alone";
  }
}

TEST_F(SettingsStoreTest, SettingsSurviveInAJsonFileStore) {
  TempDir dir;
  const QString path = dir.qpath() + "/settings.json";
  UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(path));
  RateDialog::resetCachedValuesForTesting();
  RateDialog::setShowHintForSelectedItem(false);
  RateDialog::setAllowRemovingHiddenFiles(true);

  // Nothing else synchronises: the setters alone must have written the file.
  UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(path));
  RateDialog::resetCachedValuesForTesting();
  EXPECT_FALSE(RateDialog::showHintForSelectedItem());
  EXPECT_TRUE(RateDialog::allowRemovingHiddenFiles());
  EXPECT_TRUE(RateDialog::playSoundBySelection());
}

TEST_F(SettingsStoreTest, CachedValueRefusesAnEmptyKey) {
  EXPECT_FALSE(CachedDefaultsValue::create(QString(), true).has_value());
  EXPECT_FALSE(CachedDefaultsValue::create(QStringLiteral(""), true).has_value());
  EXPECT_TRUE(CachedDefaultsValue::create(QStringLiteral("k"), QVariant()).has_value());
}

TEST_F(SettingsStoreTest, CachedValueTakesTheStoredValueElseTheDefault) {
  store_->setValue("stored", QVariant::fromValue<qint64>(42));
  auto stored = CachedDefaultsValue::create("stored", QVariant::fromValue<qint64>(7));
  auto missing = CachedDefaultsValue::create("missing", QVariant::fromValue<qint64>(7));
  EXPECT_EQ(stored->value().toLongLong(), 42);
  EXPECT_EQ(stored->defaultValue().toLongLong(), 7);
  EXPECT_EQ(missing->value().toLongLong(), 7);
  EXPECT_FALSE(store_->contains("missing"));
}

TEST_F(SettingsStoreTest, CachedValueReadsNumbersWithFallbacks) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  struct Case {
    const char* name;
    QVariant stored;
    QVariant defaultValue;
    bool boolValue;
    uint64_t unsignedValue;
  };
  const Case cases[] = {
      {"nothing stored, number default", QVariant(), QVariant::fromValue<qint64>(9), true, 9},
      {"string stored, number default", QVariant("12"), QVariant::fromValue<qint64>(9), true, 9},
      {"string stored, string default", QVariant("12"), QVariant("13"), false, 0},
      {"nothing at all", QVariant(), QVariant(), false, 0},
      {"zero stored, true default", QVariant::fromValue<qint64>(0), QVariant(true), false, 0},
      {"largest unsigned", QVariant::fromValue<qulonglong>(kMax), QVariant(), true, kMax},
      {"minus one wraps", QVariant::fromValue<qint64>(-1), QVariant(), true, kMax},
      {"double truncates", QVariant(3.9), QVariant(), true, 3},
      {"huge double saturates", QVariant(1e30), QVariant(), true, kMax},
      {"boolean true", QVariant(true), QVariant(), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_->setValue("n", c.stored);
    auto cached = CachedDefaultsValue::create("n", c.defaultValue);
    EXPECT_EQ(cached->getBoolValue(), c.boolValue);
    EXPECT_EQ(cached->getUnsignedLongLongValue(), c.unsignedValue);
  }
}

TEST_F(SettingsStoreTest, CachedValueSavesUnsignedNumbersWithoutLoss) {
  auto cached = CachedDefaultsValue::create("count", QVariant());
  cached->saveUnsignedLongLongValue(18446744073709551615ULL);
  EXPECT_EQ(store_->value("count").typeId(), QMetaType::ULongLong);
  EXPECT_EQ(store_->value("count").toULongLong(), 18446744073709551615ULL);
  EXPECT_EQ(cached->getUnsignedLongLongValue(), 18446744073709551615ULL);
  EXPECT_EQ(store_->synchronizeCount(), 1);
}

TEST_F(SettingsStoreTest, CachedArraysAreCopiesInBothDirections) {
  auto cached = CachedDefaultsValue::create("list", QVariantList{"default"});
  QVariantList saved{"/a", "/b"};
  cached->saveArrayValue(saved);
  saved.append("/changed-after-saving");
  EXPECT_EQ(cached->getArrayValue(), (QVariantList{"/a", "/b"}));

  std::optional<QVariantList> handedOut = cached->getArrayValue();
  handedOut->append("/changed-by-caller");
  (*handedOut)[0] = "/x";
  EXPECT_EQ(cached->getArrayValue(), (QVariantList{"/a", "/b"}));
  EXPECT_EQ(store_->value("list").toList(), (QVariantList{"/a", "/b"}));
}

TEST_F(SettingsStoreTest, SavingNoArrayOrDictionaryRemovesTheKeyAndFallsBackToTheDefault) {
  store_->setValue("list", QVariantList{"/stored"});
  store_->setValue("map", QVariantMap{{"k", "stored"}});
  auto list = CachedDefaultsValue::create("list", QVariantList{"/default"});
  auto map = CachedDefaultsValue::create("map", QVariant());
  ASSERT_EQ(list->getArrayValue(), (QVariantList{"/stored"}));
  ASSERT_EQ(map->getDictionaryValue(), (QVariantMap{{"k", "stored"}}));

  list->saveArrayValue(std::nullopt);
  map->saveDictionaryValue(std::nullopt);
  EXPECT_FALSE(store_->contains("list"));
  EXPECT_FALSE(store_->contains("map"));
  EXPECT_EQ(store_->synchronizeCount(), 2);
  EXPECT_EQ(list->getArrayValue(), (QVariantList{"/default"}));
  EXPECT_FALSE(map->getDictionaryValue().has_value());
}

TEST_F(SettingsStoreTest, CachedArrayOrDictionaryOfAnotherKindFallsBackToTheDefault) {
  store_->setValue("list", "not a list");
  store_->setValue("map", QVariantList{"not a map"});
  auto list = CachedDefaultsValue::create("list", QVariantList{"/default"});
  auto map = CachedDefaultsValue::create("map", QVariantMap{{"k", 1}});
  auto neither = CachedDefaultsValue::create("absent", QVariant(true));
  EXPECT_EQ(list->getArrayValue(), (QVariantList{"/default"}));
  EXPECT_EQ(map->getDictionaryValue(), (QVariantMap{{"k", 1}}));
  EXPECT_FALSE(neither->getDictionaryValue().has_value());
  EXPECT_FALSE(neither->getArrayValue().has_value());
}

TEST_F(SettingsStoreTest, TypedAccessorsReadTheGivenStoreWithDefaults) {
  MemoryUserDefaults other(QVariantMap{{"flag", false},
                                       {"count", QVariant::fromValue<qulonglong>(3)},
                                       {"list", QVariantList{"/x"}},
                                       {"map", QVariantMap{{"a", 1}}},
                                       {"text", "YES"}});
  EXPECT_FALSE(RateDialog::getBoolValueForKey(other, "flag", true));
  EXPECT_TRUE(RateDialog::getBoolValueForKey(other, "absent", true));
  EXPECT_FALSE(RateDialog::getBoolValueForKey(other, "absent", false));
  EXPECT_TRUE(RateDialog::getBoolValueForKey(other, "text", true)) << "a string is not a number";
  EXPECT_EQ(RateDialog::getUnsignedLongLongValueForKey(other, "count", 9), 3u);
  EXPECT_EQ(RateDialog::getUnsignedLongLongValueForKey(other, "absent", 9), 9u);
  EXPECT_EQ(RateDialog::getUnsignedLongLongValueForKey(other, "list", 9), 9u);
  EXPECT_EQ(RateDialog::getArrayValueForKey(other, "list", std::nullopt), (QVariantList{"/x"}));
  EXPECT_EQ(RateDialog::getArrayValueForKey(other, "map", QVariantList{"/d"}), (QVariantList{"/d"}));
  EXPECT_FALSE(RateDialog::getArrayValueForKey(other, "absent", std::nullopt).has_value());
  EXPECT_EQ(RateDialog::getDictionaryValueForKey(other, "map", std::nullopt), (QVariantMap{{"a", 1}}));
  EXPECT_EQ(RateDialog::getDictionaryValueForKey(other, "list", QVariantMap{{"d", 2}}), (QVariantMap{{"d", 2}}));

  EXPECT_EQ(other.synchronizeCount(), 0);
  EXPECT_FALSE(other.contains("absent")) << "reading a missing key stores nothing";
  EXPECT_TRUE(store_->dictionaryRepresentation().isEmpty()) << "the standard store is not consulted";
}

TEST_F(SettingsStoreTest, TypedSettersWriteTheGivenStoreAndSynchroniseEachTime) {
  MemoryUserDefaults other;
  RateDialog::saveBoolValue(other, true, "flag");
  RateDialog::saveUnsignedLongLongValue(other, 5, "count");
  RateDialog::saveArrayValue(other, QVariantList{"/x"}, "list");
  RateDialog::saveDictionaryValue(other, QVariantMap{{"a", 1}}, "map");
  EXPECT_EQ(other.synchronizeCount(), 4);
  EXPECT_EQ(other.value("flag").typeId(), QMetaType::Bool);
  EXPECT_EQ(other.value("count").toULongLong(), 5u);
  EXPECT_EQ(other.value("list").toList(), (QVariantList{"/x"}));
  EXPECT_EQ(other.value("map").toMap(), (QVariantMap{{"a", 1}}));

  RateDialog::saveArrayValue(other, std::nullopt, "list");
  EXPECT_FALSE(other.contains("list"));
  EXPECT_EQ(other.synchronizeCount(), 5);
  EXPECT_TRUE(store_->dictionaryRepresentation().isEmpty());
}

}  // namespace
