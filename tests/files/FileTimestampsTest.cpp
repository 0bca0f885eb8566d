/*
 * Compares the timestamps read for a path with what the system calls report for the same entry,
 * links included, to the millisecond. Change time is expected whenever a read succeeds, whereas
 * modification, access and birth times are optional. A path that cannot be read gives no result,
 * and a birth at the epoch counts as unknown.
 */
#include "files/FileTimestamps.h"

#include "TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <filesystem>

namespace {

// Integer division drops the part below a millisecond: 1000000000 s and 250000000 ns give
// 1000000000250.
qint64 millisecondsOf(const timespec& time) { return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000; }

}  // namespace

TEST(FileTimestamps, ReadsTheTimesOfTheItemItself) {
  TempDir dir;
  dir.writeFile("file.txt", 10);
  // Years apart from the link's own times, so that following it shows.
  const timespec old[2] = {{1000000000, 250000000}, {1000000500, 500000000}};
  // utimensat takes the access time first, then the modification time, so a swap of the two would
  // show as a 500-second difference.
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file("file.txt").c_str(), old, 0), 0);
  std::filesystem::create_symlink(dir.file("file.txt"), dir.file("link"));
  for (const char* name : {"file.txt", "link"}) {
    SCOPED_TRACE(name);
    QString path = QString::fromStdString(dir.file(name));
    std::optional<FileTimestamps> times = FileTimestamps::read(path);
    ASSERT_TRUE(times.has_value());
    struct stat status {};
    ASSERT_EQ(lstat(path.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(times->statusChange.toMSecsSinceEpoch(), millisecondsOf(status.st_ctim));
    ASSERT_TRUE(times->modification && times->lastAccess);
    EXPECT_EQ(times->modification->toMSecsSinceEpoch(), millisecondsOf(status.st_mtim));
    EXPECT_EQ(times->lastAccess->toMSecsSinceEpoch(), millisecondsOf(status.st_atim));
    QDateTime birth = QFileInfo(path).birthTime();
    if (times->birth) {
      EXPECT_LE(*times->birth, times->statusChange);
    }
    // QFileInfo reports the birth time of a link's target, so it can confirm the value only for an
    // entry that is not a link.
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

// Files whose birth time the file system reports as exactly the epoch (as
// image builders leave them) have no known birth; found among the
// installed files when there are any.
TEST(FileTimestamps, ABirthAtTheEpochIsNoBirth) {
  int checked = 0;
  // With an error code passed, a folder that cannot be opened yields an empty loop instead of an
  // exception.
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/pixmaps", missing)) {
    struct statx status {};
    if (statx(AT_FDCWD, entry.path().c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &status) != 0) continue;
    // The mask must be tested too, since a zero time without STATX_BTIME only means that no birth
    // time was supplied.
    if (!(status.stx_mask & STATX_BTIME) || status.stx_btime.tv_sec != 0 || status.stx_btime.tv_nsec != 0) continue;
    std::optional<FileTimestamps> times = FileTimestamps::read(QByteArray(entry.path().c_str()));
    ASSERT_TRUE(times.has_value()) << entry.path();
    EXPECT_FALSE(times->birth.has_value()) << entry.path();
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no installed file reports its birth at the epoch here";
}
