/*
 * Compares the change and birth times read for a path with what lstat and Qt report for the same
 * entry, and checks that a path naming nothing gives no result.
 */
#include "platform/FileTimestamps.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <filesystem>

TEST(FileTimestamps, ReadsChangeAndBirthTimesOfTheItemItself) {
  TempDir dir;
  dir.writeFile("file.txt", 10);
  std::filesystem::create_symlink(dir.file("file.txt"), dir.file("link"));
  for (const char* name : {"file.txt", "link"}) {
    SCOPED_TRACE(name);
    QString path = QString::fromStdString(dir.file(name));
    std::optional<FileTimestamps> times = FileTimestamps::read(path);
    ASSERT_TRUE(times.has_value());
    struct stat status {};
    // lstat describes the link itself; stat would give the times of its target.
    ASSERT_EQ(lstat(path.toLocal8Bit().constData(), &status), 0);
    // Both sides are whole milliseconds: 123456789 nanoseconds add 123.
    EXPECT_EQ(times->statusChange.toMSecsSinceEpoch(),
              qint64(status.st_ctim.tv_sec) * 1000 + status.st_ctim.tv_nsec / 1000000);
    QDateTime birth = QFileInfo(path).birthTime();
    if (times->birth) {
      EXPECT_LE(*times->birth, times->statusChange);
    }
    // Qt gives the birth time of a link's target, so a link is left out of this comparison.
    if (!QFileInfo(path).isSymLink() && birth.isValid()) {
      ASSERT_TRUE(times->birth.has_value());
      EXPECT_EQ(times->birth->toMSecsSinceEpoch(), birth.toMSecsSinceEpoch());
    }
  }
}

TEST(FileTimestamps, MissingOrEmptyPathGivesNone) {
  TempDir dir;
  EXPECT_FALSE(FileTimestamps::read(QString::fromStdString(dir.file("missing"))).has_value());
  EXPECT_FALSE(FileTimestamps::read(QString()).has_value());
}
