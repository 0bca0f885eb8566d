/*
 * Checks the text form of a file's identity in both directions: an identity taken from a real file
 * or built by hand is written as text and parsed back, and malformed text must give no identity at
 * all. The expected values come from lstat, independently of the class under test.
 */
#include "files/FileIdentity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <string>

#include "TempDir.h"

namespace {

// The text form is st_dev and st_ino in decimal, as stat(1) prints them
// with %d:%i, and reads back to the same identity.
TEST(FileIdentityText, WritesStDevAndStInoInDecimalAndReadsThemBack) {
  TempDir dir;
  dir.writeFile("item");
  struct stat status {};
  ASSERT_EQ(::lstat(dir.file("item").c_str(), &status), 0);
  const std::optional<FileIdentity> identity = FileIdentity::of(QByteArray::fromStdString(dir.file("item")));
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->text(), QByteArray::number(qulonglong(status.st_dev)) + ':' +
                                  QByteArray::number(qulonglong(status.st_ino)));
  EXPECT_EQ(FileIdentity::parse(identity->text()), identity);
  EXPECT_EQ(FileIdentity::of(status), *identity);

  // Both fields at 2^64 - 1 show that neither passes through a signed or narrower type; the
  // literal below presumes 64-bit dev_t and ino_t.
  const FileIdentity largest{std::numeric_limits<dev_t>::max(), std::numeric_limits<ino_t>::max()};
  EXPECT_EQ(largest.text(), "18446744073709551615:18446744073709551615");
  EXPECT_EQ(FileIdentity::parse(largest.text()), largest);
  EXPECT_EQ(FileIdentity::parse("0:0"), (FileIdentity{0, 0}));
  EXPECT_EQ(FileIdentity::parse("2049:131"), (FileIdentity{2049, 131}));
}

TEST(FileIdentityText, ParsingIsStrict) {
  const char* refused[] = {
      "",
      ":",
      "1:",
      ":1",
      "1",
      "1:2:3",
      "1::2",
      " 1:2",
      "1:2 ",
      "1 :2",
      "+1:2",
      "-1:2",
      "1:-2",
      "0x10:2",
      "1:2\n",
      "1.0:2",
      "a:b",
      "1:2a",
      "18446744073709551616:1",  // one past the largest dev_t
      "1:18446744073709551616",  // one past the largest ino_t
      "99999999999999999999999:1",
  };
  for (const char* text : refused) EXPECT_EQ(FileIdentity::parse(text), std::nullopt) << '"' << text << '"';
  // The explicit length 4 keeps the NUL inside the text; as a plain C string in the table above it
  // would end at "1:2", which parses.
  EXPECT_EQ(FileIdentity::parse(QByteArray("1:2\0", 4)), std::nullopt);
}

}  // namespace
