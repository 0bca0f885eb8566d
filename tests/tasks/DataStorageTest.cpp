/*
 * Checks that property lists written to disk come back as equal QVariant maps, and that unsuitable
 * content is refused. Most tests put a file in their own TempDir and read it through DataStorage:
 * the static OpenDict(path) answers the whole root dictionary, while the member OpenDict(path,
 * key) answers the dictionary under one key and leaves the root to getRootDictionary(). The last
 * tests hand bytes straight to PropertyListCoding, with no file involved. The paths generator is
 * state shared by the whole process, so the test that sets it has to put it back.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QPointF>
#include <fstream>

#include "TempDir.h"
#include "foundation/PathsGenerator.h"
#include "tasks/DataStorage.h"
#include "tasks/PropertyListCoding.h"

namespace {

// The body goes in unchecked, so a case can pass an unclosed element and still have a proper
// header and plist element around it.
QByteArray plistText(const QByteArray& body) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") + body + "</plist>\n";
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on disk before a
// test opens the file.
void writeBytes(const std::string& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

struct StoreFileCase {
  const char* name;
  QByteArray content;
  // Whether the member OpenDict, asked for the key k, is to answer a dictionary.
  bool hasDictionaryUnderKey;
};

// Only the first row holds a dictionary under k. The others each miss in their own way: a value of
// another type, another key, an empty root, an array as root, or content that is not a complete
// XML property list.
const StoreFileCase kStoreFiles[] = {
    {"dictionary_under_the_key", plistText("<dict><key>k</key><dict><key>a</key><integer>1</integer></dict></dict>"), true},
    {"string_under_the_key", plistText("<dict><key>k</key><string>s</string></dict>"), false},
    {"key_missing", plistText("<dict><key>other</key><dict/></dict>"), false},
    {"empty_dictionary", plistText("<dict/>"), false},
    {"array_not_a_dictionary", plistText("<array><string>x</string></array>"), false},
    {"binary_property_list", QByteArray("bplist00\xD1\x01\x02QkQv\x08\x0B\x0D", 18), false},
    {"plain_text", "just some notes the user keeps here\n", false},
    {"broken_xml", plistText("<dict><key>k</key><dict>"), false},
};

class DataStorageOpen : public testing::TestWithParam<StoreFileCase> {};

TEST_P(DataStorageOpen, AnswersOnlyADictionaryAndNeverDeletesTheFile) {
  TempDir dir;
  const std::string path = dir.file("store.plist");
  writeBytes(path, GetParam().content);
  const QString qpath = QString::fromStdString(path);

  DataStorage storage;
  const std::optional<QVariantMap> under = storage.OpenDict(qpath, QStringLiteral("k"));
  EXPECT_EQ(under.has_value(), GetParam().hasDictionaryUnderKey);
  if (under) {
    EXPECT_EQ(*under, (QVariantMap{{"a", qint64(1)}}));
  }
  // The answer is dropped on purpose: only what this overload does to the file matters here, and
  // the bytes are compared below.
  DataStorage::OpenDict(qpath);

  QFile file(qpath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the file survives both opens";
  EXPECT_EQ(file.readAll(), GetParam().content);
}

// The case name becomes the end of the test name, as in .../key_missing. GoogleTest takes only
// letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Files, DataStorageOpen, testing::ValuesIn(kStoreFiles),
                         [](const testing::TestParamInfo<StoreFileCase>& info) { return std::string(info.param.name); });

TEST(DataStorage, ANonDictionaryLeavesNoRootAndAnEmptyOneIsNone) {
  TempDir dir;
  writeBytes(dir.file("array.plist"), plistText("<array/>"));
  writeBytes(dir.file("empty.plist"), plistText("<dict/>"));
  DataStorage storage;
  // Used once before the failing open, so that the null root expected below is not merely the
  // state of a fresh object.
  storage.CreateDictWithKey(QStringLiteral("k"));
  EXPECT_FALSE(storage.OpenDict(QString::fromStdString(dir.file("array.plist")), QStringLiteral("k")));
  EXPECT_EQ(storage.getRootDictionary(), nullptr);
  // An empty root dictionary and a missing file give the same answer, so a caller cannot tell them
  // apart by it.
  EXPECT_FALSE(DataStorage::OpenDict(QString::fromStdString(dir.file("empty.plist"))));
  EXPECT_FALSE(DataStorage::OpenDict(QString::fromStdString(dir.file("missing.plist"))));
}

TEST(DataStorage, SavesEveryKindAndReadsItBack) {
  TempDir dir;
  // The values are picked to show losses: text with XML's special characters, a number below the
  // 32-bit minimum of -2147483648, a leap day in UTC, and bytes that start with zero, hence the
  // explicit length of 3. The empty inner map must survive, although an empty root counts as none.
  const QVariantMap saved{
      {"text", QStringLiteral("a <b> & \"c\" é")},
      {"number", qint64(-9000000000)},
      {"real", 2.5},
      {"yes", true},
      {"no", false},
      {"when", QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15), Qt::UTC)},
      {"bytes", QByteArray("\x00\x01\xFF", 3)},
      {"list", QVariantList{QStringLiteral("x"), qint64(2)}},
      {"nested", QVariantMap{{"inner", QVariantMap{}}}},
  };
  const QString path = QString::fromStdString(dir.file("new/deeper/store.plist"));
  ASSERT_TRUE(DataStorage::SaveDict(saved, path)) << "the containing folders are made";
  EXPECT_EQ(DataStorage::OpenDict(path), saved);

  DataStorage storage;
  EXPECT_EQ(storage.OpenDict(path, QStringLiteral("nested")), (QVariantMap{{"inner", QVariantMap{}}}));
  ASSERT_NE(storage.getRootDictionary(), nullptr);
  EXPECT_EQ(*storage.getRootDictionary(), saved);
}

TEST(DataStorage, ASaveReplacesWhatReadingLeftAlone) {
  TempDir dir;
  const QString path = QString::fromStdString(dir.file("store.plist"));
  writeBytes(dir.file("store.plist"), "not a property list");
  ASSERT_FALSE(DataStorage::OpenDict(path));
  // Saving does not depend on the old content being readable: the same path that was just refused
  // is overwritten.
  ASSERT_TRUE(DataStorage::SaveDict({{"k", QVariantMap{{"a", QStringLiteral("b")}}}}, path));
  EXPECT_EQ(DataStorage().OpenDict(path, QStringLiteral("k")), (QVariantMap{{"a", QStringLiteral("b")}}));
}

TEST(DataStorage, FailsToSaveWhatAPropertyListCannotHoldOrWhereNothingCanBeWritten) {
  TempDir dir;
  dir.writeFile("plain");
  // "plain" is a regular file, so no folder of that name can be made to hold the store.
  EXPECT_FALSE(DataStorage::SaveDict({{"k", QStringLiteral("v")}}, QString::fromStdString(dir.file("plain/store.plist"))));
  EXPECT_FALSE(DataStorage::SaveDict({{"k", QVariant(QPointF(1, 2))}},
                                     QString::fromStdString(dir.file("store.plist"))));
  // A value with no property list form must fail the save before a file appears, not leave a
  // partial one.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("store.plist"))));
}

TEST(DataStorage, TildeIsTheHomeFolder) {
  TempDir home;
  PathsGenerator::Environment environment;
  environment.homeDirectory = home.qpath();
  // Every environment variable reads as empty, so the settings of the machine running the test
  // cannot redirect the home folder.
  environment.variable = [](const char*) { return QString(); };
  const PathsGenerator paths(environment);
  DataStorage::setPathsGenerator(&paths);

  EXPECT_TRUE(DataStorage::SaveDict({{"k", QVariantMap{{"a", true}}}}, QStringLiteral("~/prefs/store.plist")));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(home.file("prefs/store.plist"))));
  EXPECT_EQ(DataStorage().OpenDict(QStringLiteral("~/prefs/store.plist"), QStringLiteral("k")), (QVariantMap{{"a", true}}));
  // The generator is a local that dies with this test, so the pointer is withdrawn first. The
  // checks above are EXPECT, not ASSERT, so that a failing one still gets here.
  DataStorage::setPathsGenerator(nullptr);
}

TEST(PropertyListCoding, ReadsABareValueAndRejectsUnknownElements) {
  // Neither the XML header nor the plist element is required, and spaces around a number are
  // ignored: " 7 " reads as 7.
  EXPECT_EQ(PropertyListCoding::decode("<dict><key>a</key><integer> 7 </integer></dict>"),
            QVariant(QVariantMap{{"a", qint64(7)}}));
  EXPECT_FALSE(PropertyListCoding::decode(plistText("<dict><key>a</key><banana/></dict>")));
  EXPECT_FALSE(PropertyListCoding::decode(plistText("<dict><string>no key</string></dict>")));
  EXPECT_FALSE(PropertyListCoding::decode(plistText("<integer>seven</integer>")));
}

// Containers nested beyond the limit are refused with a reason, however
// deep (50,000 levels once overflowed the stack); up to it they are read.
TEST(PropertyListCoding, RefusesNestingBeyondItsLimitWithAReason) {
  // A depth of 2 gives <array><array><true/></array></array> inside the plist element.
  const auto nestedArrays = [](int depth) {
    QByteArray text;
    for (int level = 0; level < depth; ++level) text += "<array>";
    text += "<true/>";
    for (int level = 0; level < depth; ++level) text += "</array>";
    return plistText(text);
  };
  QString error;
  std::optional<QVariant> deepest = PropertyListCoding::decode(nestedArrays(PropertyListCoding::kMaxDepth), &error);
  ASSERT_TRUE(deepest) << error.toStdString();
  // Peels off all arrays but the innermost: at a limit of 3, two rounds turn [[[true]]] into
  // [true]. value(0) of an empty list is an invalid QVariant, so a lost level fails the comparison
  // instead of crashing.
  for (int level = 1; level < PropertyListCoding::kMaxDepth; ++level) deepest = deepest->toList().value(0);
  EXPECT_EQ(deepest->toList(), QVariantList{true});

  for (const int depth : {PropertyListCoding::kMaxDepth + 1, 50'000}) {
    error.clear();
    EXPECT_FALSE(PropertyListCoding::decode(nestedArrays(depth), &error)) << depth;
    EXPECT_TRUE(error.contains(QString::number(PropertyListCoding::kMaxDepth))) << error.toStdString();
  }
  // Dictionaries count towards the limit as arrays do.
  const QByteArray dicts = QByteArray("<dict><key>k</key>").repeated(50'000) + "<true/>" +
                           QByteArray("</dict>").repeated(50'000);
  error.clear();
  EXPECT_FALSE(PropertyListCoding::decode(plistText(dicts), &error));
  EXPECT_TRUE(error.contains("deep")) << error.toStdString();
}

}  // namespace
