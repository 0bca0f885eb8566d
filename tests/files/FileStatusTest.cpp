/*
 * Tests two path queries that treat links in opposite ways: existence is judged on the entry
 * itself, while the device is that of the link's target.
 */
#include "files/FileStatus.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

TEST(FileStatus, AnEntryExistsWhateverALinkPointsTo) {
  TempDir dir;
  dir.writeFile("file", 10);
  dir.makeDir("folder");
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
  struct Case {
    const char* name;
    bool exists;
  };
  // "file/below" passes through a regular file, so the lookup fails with ENOTDIR instead of
  // ENOENT; both must count as absent.
  const Case cases[] = {{"file", true}, {"folder", true}, {"dangling", true}, {"nowhere", false}, {"file/below", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(FileStatus::exists(QString::fromStdString(dir.file(c.name))), c.exists) << c.name;
  }
  EXPECT_FALSE(FileStatus::exists(QString()));
}

TEST(FileStatus, DeviceIsThatOfWhereTheLinkLeads) {
  TempDir dir;
  // /proc is a file system of its own, so a link into it shows which side
  // was examined.
  std::filesystem::create_directory_symlink("/proc/self", dir.file("into-proc"));
  struct stat proc {};
  ASSERT_EQ(stat("/proc/self", &proc), 0);
  struct stat here {};
  ASSERT_EQ(stat(dir.path().c_str(), &here), 0);
  // If the temporary folder shared a device with /proc, the check of the link below would pass
  // whichever side was examined.
  ASSERT_NE(proc.st_dev, here.st_dev);
  EXPECT_EQ(FileStatus::deviceOf(QByteArray::fromStdString(dir.file("into-proc"))), std::optional<dev_t>(proc.st_dev));
  EXPECT_EQ(FileStatus::deviceOf(QByteArray::fromStdString(dir.path())), std::optional<dev_t>(here.st_dev));
  EXPECT_EQ(FileStatus::deviceOf(QByteArray::fromStdString(dir.file("missing"))), std::nullopt);
}
