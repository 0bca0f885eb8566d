/*
 * Checks how TempFileManager picks names, makes private folders, finds its default folder and
 * tells whether an item exists. The random source is passed in, so the tests with a fixed source
 * know beforehand which names will be drawn and can put something in their way. The tables of
 * prepared items and existence cases each feed one parameterized test, which builds its case in a
 * fresh TempDir and then compares the manager's answer with what is on disk or in the table.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "tasks/TempFileManager.h"

namespace {

// Always the alphabet's first character: every name drawn is all "a".
TempFileManager::RandomSource firstCharacterSource() {
  // With this source a name can change only in length, so a manager that retried at the same
  // length would meet the same taken name again.
  return [](quint32) -> quint32 { return 0; };
}

// The characters in turn, so that two names drawn one after another differ.
TempFileManager::RandomSource countingSource() {
  // The counter lives on the heap so that copies of the closure go on with one sequence, while
  // each call of countingSource() starts a new one at 0.
  auto next = std::make_shared<quint32>(0);
  // The bound must not be 0, as it is the divisor; past the last character the sequence wraps
  // round to the first.
  return [next](quint32 upperBound) { return (*next)++ % upperBound; };
}

std::string repeatedA(int count) { return std::string(count, 'a'); }

struct PreparedItem {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
  const char* name;
  // Puts something at `path` that must not be used; `elsewhere` is a folder
  // outside the temporary folder that a link may lead to.
  std::function<void(const std::string& path, const std::string& elsewhere)> prepare;
};

const PreparedItem kPreparedItems[] = {
    {"folder", [](const std::string& path, const std::string&) { std::filesystem::create_directory(path); }},
    {"link_to_a_folder",
     [](const std::string& path, const std::string& elsewhere) { std::filesystem::create_directory_symlink(elsewhere, path); }},
    {"dangling_link",
     [](const std::string& path, const std::string& elsewhere) {
       // The target is never made, so a folder created through the link would turn up in
       // `elsewhere`.
       std::filesystem::create_symlink(elsewhere + "/missing", path);
     }},
    {"regular_file", [](const std::string& path, const std::string&) { std::ofstream(path) << "x"; }},
};

class PrivateTempFolderBesidePreparedItem : public testing::TestWithParam<PreparedItem> {};

TEST_P(PrivateTempFolderBesidePreparedItem, NeverUsesWhatWasThereAndIsPrivate) {
  TempDir base;
  TempDir elsewhere;
  // Ten characters is the length of the first name tried, so the prepared item sits exactly where
  // the manager looks first.
  GetParam().prepare(base.file(repeatedA(10)), elsewhere.path());

  const TempFileManager manager(base.qpath(), firstCharacterSource());
  const TaskResult<QString> made = manager.makePrivateTempFolder();

  ASSERT_TRUE(made.isSucceeded()) << made.error()->localizedDescription.toStdString();
  // The ten-letter name is taken, so the next try is one character longer: eleven times "a".
  EXPECT_EQ(made.value()->toStdString(), base.file(repeatedA(11)));
  struct stat info {};
  // lstat describes a link itself, where stat would report the folder behind it and let a link
  // pass as a folder.
  ASSERT_EQ(lstat(made.value()->toLocal8Bit().constData(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode)) << "a real folder, not a link";
  // The mask keeps the set-user-ID, set-group-ID and sticky bits too, so none of them may be set
  // either.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, getuid());
  EXPECT_TRUE(QDir(elsewhere.qpath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

INSTANTIATE_TEST_SUITE_P(Items, PrivateTempFolderBesidePreparedItem, testing::ValuesIn(kPreparedItems),
                         [](const testing::TestParamInfo<PreparedItem>& info) { return std::string(info.param.name); });

TEST(PrivateTempFolder, EachCallMakesANewFolder) {
  TempDir base;
  const TempFileManager manager(base.qpath(), firstCharacterSource());
  const QString first = *manager.makePrivateTempFolder().value();
  // The source repeats itself, so the first folder, still there, blocks "a" times ten and this
  // call has to end on a longer name.
  const QString second = *manager.makePrivateTempFolder().value();
  EXPECT_NE(first, second);
  EXPECT_TRUE(QFileInfo(first).isDir());
  EXPECT_TRUE(QFileInfo(second).isDir());
}

TEST(PrivateTempFolder, FailsWithTheSystemErrorBelowARegularFile) {
  TempDir base;
  base.writeFile("plain");
  const TempFileManager manager(QString::fromStdString(base.file("plain/deeper")), TempFileManager::systemRandom());
  const TaskResult<QString> made = manager.makePrivateTempFolder();
  ASSERT_TRUE(made.isFailed());
  EXPECT_EQ(made.error()->domain, "NSPOSIXErrorDomain");
  // A path component that is a regular file gives ENOTDIR, whatever name was drawn, so the
  // system's random source does no harm here.
  EXPECT_EQ(made.error()->code, ENOTDIR);
  EXPECT_TRUE(made.error()->localizedDescription.contains("plain/deeper"));
}

TEST(PrivateTempFolder, NeverMakesMissingParents) {
  TempDir base;
  const TempFileManager manager(QString::fromStdString(base.file("missing")), TempFileManager::systemRandom());
  const TaskResult<QString> made = manager.makePrivateTempFolder();
  ASSERT_TRUE(made.isFailed());
  // mkdir makes one level only and reports ENOENT when the parent is missing.
  EXPECT_EQ(made.error()->code, ENOENT);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(base.file("missing"))));
}

TEST(TempFilePath, TakenNamesGrowByOneAndAreDrawnAnew) {
  TempDir base;
  const TempFileManager probe(base.qpath(), countingSource());
  // The counting source draws "abcdefghij" first.
  base.writeFile("abcdefghij.txt");
  // The first ten draws give the taken name; the counter then stands at 10, and the eleven draws
  // of the longer name run from "k" to "u".
  const QString path = TempFileManager(base.qpath(), countingSource()).getTempFilePathWithExt(QStringLiteral("txt"));
  EXPECT_EQ(path.toStdString(), base.file("klmnopqrstu.txt"));
  EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is created";
  // The probe counts for itself from 0, and without the extension the first name is free.
  EXPECT_EQ(probe.getTempFilePathWithExt(std::nullopt).toStdString(), base.file("abcdefghij"));
}

TEST(TempFilePath, DefaultFolderIsTheSessionFolderWhenThereIsOne) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
  EXPECT_EQ(TempFileManager::defaultTemporaryFolder(), "/run/user/4242");
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(TempFileManager::defaultTemporaryFolder(), QDir::tempPath());
  // A null value means the variable was unset before, and then it stays unset; an empty one is put
  // back as empty.
  if (!saved.isNull()) qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(RandomString, LengthAndAlphabet) {
  const TempFileManager manager(QStringLiteral("/tmp"), countingSource());
  EXPECT_EQ(manager.randomStringWithLength(0), "");
  EXPECT_EQ(manager.randomStringWithLength(-3), "");
  // The counter is still at 0 because the two calls above drew nothing; modulo 2 it then gives 0,
  // 1, 0, 1, 0.
  EXPECT_EQ(manager.randomStringWithLength(5, QStringLiteral("xy")), "xyxyx");
  const QString drawn = TempFileManager::standard().randomStringWithLength(200);
  EXPECT_EQ(drawn.size(), 200);
  for (QChar character : drawn) EXPECT_TRUE(QString::fromLatin1(TempFileManager::kRandomAlphabet).contains(character));
}

// `exists` and `isSymbolicLink` speak of the item itself, but `isDirectory` of what a link leads
// to: a link to a folder counts as a directory, a dangling link exists without being one.
struct ExistenceCase {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  bool exists;
  bool isDirectory;
  bool isSymbolicLink;
};

const ExistenceCase kExistenceCases[] = {
    {"regular_file", [](const TempDir& dir) { dir.writeFile("item"); }, true, false, false},
    {"folder", [](const TempDir& dir) { dir.makeDir("item"); }, true, true, false},
    {"link_to_folder",
     [](const TempDir& dir) {
       dir.makeDir("target");
       std::filesystem::create_directory_symlink(dir.file("target"), dir.file("item"));
     },
     true, true, true},
    {"dangling_link", [](const TempDir& dir) { std::filesystem::create_symlink(dir.file("gone"), dir.file("item")); },
     true, false, true},
    {"missing", [](const TempDir&) {}, false, false, false},
};

class ExistenceWithoutFollowingLinks : public testing::TestWithParam<ExistenceCase> {};

TEST_P(ExistenceWithoutFollowingLinks, AnswersForTheItemItself) {
  TempDir dir;
  GetParam().prepare(dir);
  const QString path = QString::fromStdString(dir.file("item"));
  // Starts as the opposite of the expected answer, so the check below passes only if the call
  // writes the flag, even for a missing item.
  bool isDirectory = !GetParam().isDirectory;
  EXPECT_EQ(TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(path), GetParam().exists);
  EXPECT_EQ(TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(path, &isDirectory), GetParam().exists);
  EXPECT_EQ(isDirectory, GetParam().isDirectory);
  EXPECT_EQ(TempFileManager::isFileAtPathSymbolicLink(path), GetParam().isSymbolicLink);
}

INSTANTIATE_TEST_SUITE_P(Items, ExistenceWithoutFollowingLinks, testing::ValuesIn(kExistenceCases),
                         [](const testing::TestParamInfo<ExistenceCase>& info) { return std::string(info.param.name); });

TEST(ExistenceWithoutFollowingLinks, NoPathIsNoItem) {
  bool isDirectory = true;
  EXPECT_FALSE(TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(QString()));
  EXPECT_FALSE(TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(QString(), &isDirectory));
  EXPECT_FALSE(isDirectory);
}

}  // namespace
