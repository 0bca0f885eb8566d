/*
 * Checks the helpers that turn sizes and dates into text and those that take paths apart. Sizes
 * are pure number formatting, while dates and names for copies are read from or checked against
 * files made in a temporary folder. Several path and date helpers exist for QString and for
 * QByteArray; the byte form is tested with names that are not valid UTF-8. The default locale is
 * shared by the whole process, so the date test changes it and puts it back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QLocale>
#include <filesystem>

#include "TempDir.h"
#include "files/FileStatus.h"
#include "scan/UtilmodPaths.h"
#include "scan/UtilmodStrings.h"

namespace {

TEST(UtilmodStrings, CompactByteCountsPickTheirUnitAndDecimals) {
  // Units step by 1000, and the unit and the number of decimals are chosen before rounding: two
  // decimals below 10, one below 100, none from there on. So 12 345 becomes 12.345 and shows as
  // 12.3, while 123 456 shows as 123. Values below 1000, negative ones included, stay in bytes.
  const std::pair<qint64, const char*> cases[] = {
      {0, "Zero KB"},
      {999, "999 bytes"},
      {-5, "-5 bytes"},
      {1000, "1.00 KB"},
      {9999, "10.00 KB"},  // 9.999 is below 10 and keeps two decimals
      {12345, "12.3 KB"},
      {123456, "123 KB"},
      {999999, "1000 KB"},  // 999.999 stays in KB
      {1000000, "1.00 MB"},
      {2500000000LL, "2.50 GB"},
      {5000000000000000LL, "5000 TB"},  // TB is the last unit
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(UtilmodStrings::stringFromFileSizeShort1(bytes), text) << bytes;
}

TEST(UtilmodStrings, FixedPrecisionVariantsFollowTheSameSteps) {
  // This variant keeps two decimals at any scale and writes "Bytes" with a capital; the short one
  // below rounds to whole units, so 1400 shows as 1 KB.
  EXPECT_EQ(UtilmodStrings::stringFromFileSize(2000000000000LL), "2.00 TB");
  EXPECT_EQ(UtilmodStrings::stringFromFileSize(999), "999 Bytes");
  EXPECT_EQ(UtilmodStrings::stringFromFileSize(123456), "123.46 KB");
  EXPECT_EQ(UtilmodStrings::stringFromFileSize(0), "Zero KB");
  EXPECT_EQ(UtilmodStrings::stringFromFileSizeShort(999), "999 bytes");
  EXPECT_EQ(UtilmodStrings::stringFromFileSizeShort(1400), "1 KB");
  // 999.999 is still below 1000 when the unit is picked, so it rounds up to 1000 KB and does not
  // become 1 MB.
  EXPECT_EQ(UtilmodStrings::stringFromFileSizeShort(999999), "1000 KB");
  EXPECT_EQ(UtilmodStrings::stringFromFileSizeShort(3000000), "3 MB");
}

TEST(UtilmodStrings, ModificationDateOfAnItem) {
  TempDir dir;
  dir.writeFile("file.txt", 10);
  // Noon in UTC falls on the same calendar day in local time at offsets from -12 hours up to just
  // below +12, which the date texts below depend on.
  const QDateTime stamp(QDate(2021, 1, 2), QTime(12, 0), Qt::UTC);
  const timespec times[2] = {{stamp.toSecsSinceEpoch(), 0}, {stamp.toSecsSinceEpoch(), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file("file.txt").c_str(), times, 0), 0);
  const QString path = QString::fromStdString(dir.file("file.txt"));

  // A default-constructed QLocale copies the current default, which is restored after the two
  // format checks. Those use EXPECT, which does not leave the test on failure, so the restore is
  // reached.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UtilmodStrings::stringModifiedDateOfFilePath(path, QLocale::ShortFormat), "1/2/21");
  EXPECT_EQ(UtilmodStrings::stringModifiedDateOfFilePath(path, QLocale::LongFormat), "Saturday, January 2, 2021");
  QLocale::setDefault(previous);
  EXPECT_EQ(UtilmodStrings::stringModifiedDateOfFilePath(QString(), QLocale::ShortFormat), "");
  // No path and a path to nothing both give an empty text instead of a formatted invalid date.
  EXPECT_EQ(UtilmodStrings::stringModifiedDateOfFilePath(path + "-missing", QLocale::ShortFormat), "");

  // The interval runs from the modification time to the given moment, in seconds; a missing file
  // gives 0, the same as one modified at that very moment.
  EXPECT_DOUBLE_EQ(UtilmodStrings::getModIntervalForPath(path, stamp.addSecs(90)), 90.0);
  EXPECT_DOUBLE_EQ(UtilmodStrings::getModIntervalForPath(path + "-missing", stamp), 0.0);
}

TEST(UtilmodStrings, ModificationDateOfAnItemWhoseNameIsNotUtf8) {
  TempDir dir;
  // The bytes 0xe9 and 0xff do not form valid UTF-8 here, so the name would not survive a trip
  // through QString.
  const std::string name = "caf\xe9-\xff.txt";
  dir.writeFile(name, 10);
  const QDateTime stamp(QDate(2021, 1, 2), QTime(12, 0), Qt::UTC);
  const timespec times[2] = {{stamp.toSecsSinceEpoch(), 0}, {stamp.toSecsSinceEpoch(), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
  // The path stays raw bytes all the way, so the lookup reaches the file that was written.
  const QByteArray path = QByteArray::fromStdString(dir.file(name));
  EXPECT_DOUBLE_EQ(UtilmodStrings::getModIntervalForPath(path, stamp.addSecs(90)), 90.0);
  // The locale is not fixed in this test, so only the presence of a text can be checked, not its
  // wording.
  EXPECT_FALSE(UtilmodStrings::stringModifiedDateOfFilePath(path, QLocale::ShortFormat).isEmpty());
}

TEST(UtilmodPaths, AFolderContainsOnlyPathsBelowItsLastComponent) {
  struct Case {
    const char* folder;
    const char* file;
    bool inside;
  };
  // Whole components are compared, not text, so "/a/bc" is not inside "/a/b" although it starts
  // with the same characters. A folder does not contain itself, and a trailing slash adds no
  // component, which makes "/a/b/" the same as "/a/b".
  const Case cases[] = {
      {"/a/b", "/a/b/c", true},
      {"/a/b", "/a/b/c/d", true},
      {"/a/b", "/a/bc", false},
      {"/a/b", "/a/bc/d", false},
      {"/a/b", "/a/b", false},
      {"/a/b", "/a", false},
      {"/", "/a", true},
      {"/a/b/", "/a/b/c", true},
      {"/a/B", "/a/b/c", false},
      {"/a/b", "/a/b/", false},
      {"", "/a", false},
  };
  for (const Case& c : cases) {
    // With null for the components the function splits the paths itself. Each row runs through the
    // text and the byte form, which must agree.
    EXPECT_EQ(UtilmodPaths::isFolderParent(QString(c.folder), nullptr, QString(c.file), nullptr), c.inside)
        << c.folder << " " << c.file;
    EXPECT_EQ(UtilmodPaths::isFolderParent(QByteArray(c.folder), nullptr, QByteArray(c.file), nullptr), c.inside)
        << c.folder << " " << c.file;
  }
  // Components at hand are used as given.
  const QStringList folderComps{"/", "a", "b"};
  const QStringList fileComps{"/", "a", "b", "c"};
  EXPECT_TRUE(UtilmodPaths::isFolderParent("/a/b", &folderComps, "/a/b/c", &fileComps));
  // The leading slash is a component of its own, while doubled and trailing slashes give no empty
  // ones. The byte 0xff comes through unchanged.
  const std::vector<QByteArray> rawComps = UtilmodPaths::pathComponents("/a//b/\xff/");
  EXPECT_EQ(rawComps, (std::vector<QByteArray>{"/", "a", "b", "\xff"}));
}

TEST(UtilmodPaths, CopyNamesSkipWhatExistsAndWhatTheOperationTookAlready) {
  TempDir dir;
  const QString folder = QString::fromStdString(dir.path());
  dir.writeFile("notes");
  dir.writeFile("report.pdf");
  dir.writeFile(".bashrc");
  dir.writeFile(".bashrc 2");
  dir.writeFile("archive.tar.gz");
  // The link's target does not exist, so a check that follows links would call the name free.
  std::filesystem::create_symlink("nowhere", dir.file("link"));
  struct Case {
    const char* name;
    QStringList taken;
    const char* expected;
  };
  // Numbering starts at 2 and goes up until the name is neither on disk nor in the taken list. The
  // number goes before the last extension only, and a leading dot does not start an extension, so
  // .bashrc gets its number at the end.
  const Case cases[] = {
      {"fresh.txt", {}, "fresh.txt"},
      {"notes", {}, "notes 2"},
      {"report.pdf", {}, "report 2.pdf"},
      {"report.pdf", {folder + "/report 2.pdf"}, "report 3.pdf"},
      {"new.txt", {folder + "/new.txt"}, "new 2.txt"},  // taken by an earlier item, nothing on disk yet
      {".bashrc", {}, ".bashrc 3"},
      {"archive.tar.gz", {}, "archive.tar 2.gz"},
      {"link", {}, "link 2"},  // a dangling link still takes the name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtilmodPaths::getNameForCopiedFile(c.name, folder, c.taken), c.expected) << c.name;
    // With a trailing slash on the folder, candidates must still match the taken paths, which
    // contain a single slash.
    EXPECT_EQ(UtilmodPaths::getNameForCopiedFile(c.name, folder + "/", c.taken), c.expected) << c.name;
  }
}

// Names that are no text: what the file system holds and what the
// operation took already, compared as bytes.
TEST(UtilmodPaths, CopyNamesOfRawBytesSkipWhatExistsAndWhatWasTaken) {
  TempDir dir;
  const QByteArray folder = QByteArray::fromStdString(dir.path());
  dir.writeFile("\xff.txt");
  std::filesystem::create_symlink("nowhere", dir.file("\xfe"));
  // The byte form asks the caller's function whether a path exists; it has to answer true for the
  // dangling link as well.
  const auto exists = [](const QByteArray& path) { return FileStatus::exists(path); };
  EXPECT_EQ(UtilmodPaths::getNameForCopiedFile("\xff.txt", folder, {}, exists), "\xff 2.txt");
  // The file on disk rules out the plain name and the taken list rules out number 2, which leaves
  // 3.
  EXPECT_EQ(UtilmodPaths::getNameForCopiedFile("\xff.txt", folder, {folder + "/\xff 2.txt"}, exists), "\xff 3.txt");
  EXPECT_EQ(UtilmodPaths::getNameForCopiedFile("\xfe", folder + "/", {}, exists), "\xfe 2");
  EXPECT_EQ(UtilmodPaths::getNameForCopiedFile("\xfd", folder, {}, exists), "\xfd");
}

TEST(UtilmodPaths, UserNamesComeFromTheComponentBelowTheUsersFolder) {
  const QStringList paths{"/home/alice/Documents", "/home/bob/a/b", "/home/carol", "/home/alice/Music",
                          "/srv/dave/x", "/home/me/x", "/homes/eve/x"};
  QStringList names;
  // A name counts only when the path goes on below it, so "/home/carol" gives none. "/homes" is a
  // different component from "/home", a repeated user is listed once, and false leaves out the
  // user's own home folder.
  EXPECT_TRUE(UtilmodPaths::getUserNamesFromFolders(paths, "/home", names, false, "/home/me"));
  EXPECT_EQ(names, (QStringList{"alice", "bob"}));
  // Names gathered earlier stay in the list; the call answers true because it adds "me".
  EXPECT_TRUE(UtilmodPaths::getUserNamesFromFolders(paths, "/home", names, true, "/home/me"));
  EXPECT_EQ(names, (QStringList{"alice", "bob", "me"}));
  EXPECT_FALSE(UtilmodPaths::getUserNamesFromFolders(paths, "/home", names, true, "/home/me")) << "nothing new";
  QStringList none;
  // The own user is taken from the paths too, so without paths nothing is added even though it is
  // allowed.
  EXPECT_FALSE(UtilmodPaths::getUserNamesFromFolders({}, "/home", none, true, "/home/me"));
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
