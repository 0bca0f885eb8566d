/*
 * Checks the dates reported for a file address against the timestamps read directly from the same
 * file. Addresses that lead to no local file must give none from all three functions.
 */
#include "foundation/LastAccessDate.h"

#include "TempDir.h"
#include "files/FileTimestamps.h"

#include <gtest/gtest.h>

TEST(LastAccessDate, DatesOfALocalFile) {
  TempDir dir;
  dir.writeFile("note.txt", 3);
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(dir.file("note.txt")));
  // The expected dates come from the file itself, so the test needs no clock and no tolerance. The
  // last access date is compared with the status-change time, not with a read time.
  std::optional<FileTimestamps> times = FileTimestamps::read(url.toLocalFile());
  ASSERT_TRUE(times.has_value());
  EXPECT_EQ(LastAccessDate::filesLastAccessDate(url), times->statusChange);
  EXPECT_EQ(LastAccessDate::filesContentCreatedDate(url), times->birth);
  // No index of opened files here: the attribute-change date answers.
  EXPECT_EQ(LastAccessDate::fileLastOpenedDate(url), times->statusChange);
}

TEST(LastAccessDate, NoneForMissingItemsAndAddressesThatAreNoFiles) {
  TempDir dir;
  // A local path with nothing behind it, a web address and an empty QUrl.
  const QUrl urls[] = {QUrl::fromLocalFile(QString::fromStdString(dir.file("missing"))),
                       QUrl("https://example.org/file.txt"), QUrl()};
  for (const QUrl& url : urls) {
    SCOPED_TRACE(url.toString().toStdString());
    EXPECT_FALSE(LastAccessDate::filesLastAccessDate(url).has_value());
    EXPECT_FALSE(LastAccessDate::filesContentCreatedDate(url).has_value());
    EXPECT_FALSE(LastAccessDate::fileLastOpenedDate(url).has_value());
  }
}
